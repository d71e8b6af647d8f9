#pragma once

#include <QStringList>
#include <memory>

class DatabaseStore;
class RunContext;
struct Message;

// How the connection settings form ended.
enum class SettingsFormResult {
    Saved,   // new settings were stored
    GivenUp, // closed without storing anything
};

// How the administrator login ended.
enum class LoginResult {
    SignedIn,
    GivenUp, // closed without a successful sign-in
};

// The windows that start-up creates and waits for. The forms library supplies the real ones;
// tests supply scripted ones to check the order of start-up and what it does with each answer.
class StartupForms {
public:
    virtual ~StartupForms() = default;
    // The hidden main window, created once, before the run context exists.
    virtual void CreateWizard(DatabaseStore& databaseStore) = 0;
    // The connection settings form, shown modally until it closes.
    virtual SettingsFormResult AskForConnectionSettings(const RunContext& runContext) = 0;
    // The administrator login on the store's connection, shown modally until it closes; the user name
    // signed in with goes to `administrator`.
    virtual LoginResult SignIn(const DatabaseStore& databaseStore, QString& administrator) = 0;
    // A notice of start-up's own, in the message dialog.
    virtual void ShowNotice(const Message& notice) = 0;
    // Shows the wizard for this run and runs until the program ends; returns the exit status.
    virtual int RunWizard(const RunContext& runContext) = 0;
};

// The objects that live from start-up to the end of the process, owned by main and handed down from
// there: start-up creates them in its order, and they go with their owner, the run context first.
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
// prepares the database, signs the administrator in and runs the wizard.
// `arguments` are the command-line arguments without the program name; `appFolder` is the folder of
// the executable with a trailing separator. Returns the exit status.
int RunStartup(const QStringList& arguments, StartupForms& forms, const QString& appFolder, RunObjects& run);

// The folder of the running executable, with a trailing separator, in native form.
QString ExecutableFolder();

// Whether the command line skips the administrator login: the first argument is exactly "1".
bool SkipsLogin(const QStringList& arguments);
