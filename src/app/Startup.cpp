#include "app/Startup.h"

#include "app/RunContext.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseStore.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>

namespace {

bool StoredSettingsPresent()
{
    const ConnectionSettings& values = *TheRunContext->Settings;
    return !values.server.isEmpty() && !values.computerKind.isEmpty();
}

// A stored value that the database driver cannot carry is never sent; the user is told which one
// before the settings form comes back to correct it.
void NameUncarriableStoredValue()
{
    const ConnectionSettings& stored = *TheRunContext->Settings;
    const std::optional<RefusedValue> refused =
        RefusedConnectionValue({stored.server, stored.database, stored.user, stored.password});
    if (refused)
        TheRunContext->ShowMessageDialog(QStringLiteral("Bağlantı Kontrol"), refused->line1, refused->line2, 2);
}

// Gets connection settings that connect. Returns false when the user gave up (the program ends).
bool ObtainWorkingSettings(StartupForms& forms)
{
    TheRunContext->RunState = 0;
    if (StoredSettingsPresent()) {
        TheRunContext->RunState = 3;
    } else {
        TheRunContext->RunState = 1;
        forms.ShowSettingsFormAndWait();
        TheRunContext->LoadSettings();
    }
    if (TheRunContext->RunState == 1)
        return false;

    // Settings that do not connect bring the form back for as long as the user saves new ones.
    while (!TheRunContext->ConnectDatabase()) {
        NameUncarriableStoredValue();
        TheRunContext->RunState = 1;
        forms.ShowSettingsFormAndWait();
        TheRunContext->LoadSettings();
        if (TheRunContext->RunState == 1)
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
    TheDatabaseStore = run.databaseStore.get();
    forms.CreateWizard(*run.databaseStore);
    run.runContext = std::make_unique<RunContext>();
    TheRunContext = run.runContext.get();
    try {
        TheRunContext->ApplyNumberFormat();
        TheRunContext->ApplyDateFormat();
        TheRunContext->AppFolder = appFolder;
        TheRunContext->LoadSettings();

        if (!ObtainWorkingSettings(forms))
            return 0;

        TheRunContext->PrepareDatabase();
    } catch (const std::exception& error) {
        TheRunContext->ShowMessageDialog(QStringLiteral("Hata"), QString::fromUtf8(error.what()), QString(), 2);
        return 1;
    }

    if (!SkipsLogin(arguments)) {
        TheRunContext->RunState = 1;
        forms.ShowLoginFormAndWait();
        if (TheRunContext->RunState == 1)
            return 0;
    }
    return forms.RunMessageLoop();
}
