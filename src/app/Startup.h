#pragma once

#include <QStringList>
#include <memory>

class DatabaseStore;
class RunContext;

// The windows that start-up creates and waits for. The forms library supplies the real ones;
// tests supply scripted ones to check the order of start-up and how it reads the run state.
class StartupForms {
public:
    virtual ~StartupForms() = default;
    virtual void CreateWizard(DatabaseStore& databaseStore) = 0; // the hidden main window, created once
    virtual void ShowSettingsFormAndWait() = 0;                  // connection settings form, show-and-wait
    virtual void ShowLoginFormAndWait() = 0;                     // administrator login, show-and-wait
    virtual int RunMessageLoop() = 0;                            // shows the wizard and runs until the program ends
};

// The objects that live from start-up to the end of the process, owned by main: start-up creates
// them in its order and points the process-wide references TheDatabaseStore and TheRunContext at them; they go with
// their owner, the run context first.
struct RunObjects {
    RunObjects();
    ~RunObjects();
    RunObjects(const RunObjects&) = delete;
    RunObjects& operator=(const RunObjects&) = delete;

    std::unique_ptr<DatabaseStore> databaseStore;
    std::unique_ptr<RunContext> runContext;
};

// Start-up after the single-instance check and the creation of the application object:
// creates the database store, the wizard and the run context, gets working connection settings,
// prepares the database, signs the administrator in and runs the message loop.
// `arguments` are the command-line arguments without the program name; `appFolder` is the folder of
// the executable with a trailing separator. Returns the exit status.
int RunStartup(const QStringList& arguments, StartupForms& forms, const QString& appFolder, RunObjects& run);

// The folder of the running executable, with a trailing separator, in native form.
QString ExecutableFolder();

// Whether the command line skips the administrator login: the first argument is exactly "1".
bool SkipsLogin(const QStringList& arguments);
