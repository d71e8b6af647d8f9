#include "app/Startup.h"

#include "app/Message.h"
#include "app/RunContext.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseStore.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>

namespace {

// A stored value that the database driver cannot carry is never sent; the user is told which one
// before the settings form comes back to correct it.
void NameUncarriableStoredValue(StartupForms& forms, const ConnectionSettings& stored)
{
    if (const std::optional<RefusedValue> refused = RefusedConnectionValue(stored.Values()))
        forms.ShowNotice(Notice(QStringLiteral("storedValueNotCarried"), QStringLiteral("Bağlantı Kontrol"),
                                refused->line1, refused->line2));
}

// Shows the connection settings form and loads what it stored. Returns false when the user gave up.
bool AskAndReload(StartupForms& forms, RunContext& runContext)
{
    const SettingsFormResult result = forms.AskForConnectionSettings(runContext);
    runContext.LoadSettings();
    return result == SettingsFormResult::Saved;
}

// Gets connection settings that connect. Returns false when the user gave up (the program ends).
bool ObtainWorkingSettings(StartupForms& forms, RunContext& runContext, DatabaseStore& databaseStore)
{
    if (!runContext.Settings.Present() && !AskAndReload(forms, runContext))
        return false;
    // Settings that do not connect bring the form back for as long as the user saves new ones.
    while (!databaseStore.Connect(runContext.Settings.Values())) {
        NameUncarriableStoredValue(forms, runContext.Settings);
        if (!AskAndReload(forms, runContext))
            return false;
    }
    return true;
}

} // namespace

RunObjects::RunObjects() = default;

RunObjects::~RunObjects()
{
    runContext.reset();
    databaseStore.reset();
}

bool SkipsLogin(const QStringList& arguments)
{
    return !arguments.isEmpty() && arguments.first() == QLatin1String("1");
}

QString ExecutableFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

int RunStartup(const QStringList& arguments, StartupForms& forms, const QString& appFolder, RunObjects& run)
{
    run.databaseStore = std::make_unique<DatabaseStore>();
    DatabaseStore& databaseStore = *run.databaseStore;
    forms.CreateWizard(databaseStore);
    run.runContext = std::make_unique<RunContext>(appFolder);
    RunContext& runContext = *run.runContext;
    try {
        runContext.ApplyNumberFormat();
        runContext.ApplyDateFormat();
        runContext.LoadSettings();

        if (!ObtainWorkingSettings(forms, runContext, databaseStore))
            return 0;

        databaseStore.Prepare();
    } catch (const std::exception& error) {
        forms.ShowNotice(
            Notice(QStringLiteral("startupFailed"), QStringLiteral("Hata"), QString::fromUtf8(error.what())));
        return 1;
    }

    if (!SkipsLogin(arguments) && forms.SignIn(databaseStore, runContext.Administrator) == LoginResult::GivenUp)
        return 0;
    return forms.RunWizard(runContext);
}
