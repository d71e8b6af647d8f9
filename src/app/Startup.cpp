#include "app/Startup.h"

#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"
#include "db/DatabaseConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>

namespace {

bool StoredSettingsPresent()
{
    const TBaglantiType& values = *Vessa->Baglanti;
    return !values.AnaMak.isEmpty() && !values.Tur.isEmpty();
}

// A stored value that the database driver cannot carry is never sent; the user is told which one
// before the settings form comes back to correct it.
void NameUncarriableStoredValue()
{
    const TBaglantiType& stored = *Vessa->Baglanti;
    const std::optional<RefusedValue> refused =
        RefusedConnectionValue({stored.AnaMak, stored.Data_Name, stored.User_Name, stored.Pass_Name});
    if (refused)
        Vessa->ShowMessageDialog(QStringLiteral("Bağlantı Kontrol"), refused->line1, refused->line2, 2);
}

// Gets connection settings that connect. Returns false when the user gave up (the program ends).
bool ObtainWorkingSettings(StartupForms& forms)
{
    Vessa->RunState = 0;
    if (StoredSettingsPresent()) {
        Vessa->RunState = 3;
    } else {
        Vessa->RunState = 1;
        forms.ShowSettingsFormAndWait();
        Vessa->LoadSettings();
    }
    if (Vessa->RunState == 1)
        return false;

    // Settings that do not connect bring the form back for as long as the user saves new ones.
    while (!Vessa->ConnectDatabase()) {
        NameUncarriableStoredValue();
        Vessa->RunState = 1;
        forms.ShowSettingsFormAndWait();
        Vessa->LoadSettings();
        if (Vessa->RunState == 1)
            return false;
    }
    return true;
}

} // namespace

RunObjects::RunObjects() = default;

RunObjects::~RunObjects()
{
    runContext.reset();
    dataModule.reset();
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
    run.dataModule = std::make_unique<TDBForm>();
    DBForm = run.dataModule.get();
    forms.CreateWizard(*run.dataModule);
    run.runContext = std::make_unique<TVessa>();
    Vessa = run.runContext.get();
    try {
        Vessa->ApplyNumberFormat();
        Vessa->ApplyDateFormat();
        Vessa->AppFolder = appFolder;
        Vessa->LoadSettings();

        if (!ObtainWorkingSettings(forms))
            return 0;

        Vessa->PrepareDatabase();
    } catch (const std::exception& error) {
        Vessa->ShowMessageDialog(QStringLiteral("Hata"), QString::fromUtf8(error.what()), QString(), 2);
        return 1;
    }

    if (!SkipsLogin(arguments)) {
        Vessa->RunState = 1;
        forms.ShowLoginFormAndWait();
        if (Vessa->RunState == 1)
            return 0;
    }
    return forms.RunMessageLoop();
}
