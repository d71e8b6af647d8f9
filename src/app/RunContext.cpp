/*
 * Implements the run context's start-up work: it creates empty connection settings, builds paths
 * in the program folder, loads the stored connection values and fills in defaults, sets the
 * process number and date formats, and shows the message dialog. InAppFolder reads the folder
 * through TheRunContext, so a path built before that pointer is set has no folder in front of it.
 */
#include "app/RunContext.h"

#include "app/ConnectionSettingsStore.h"
#include "app/Formats.h"
#include "app/MessagePresenter.h"
#include "app/NextAnswers.h"
#include "app/StoredNames.h"
#include "platform/number_format.h"
#include "platform/settings_store.h"

#include <QDir>
#include <stdexcept>

RunContext* TheRunContext = nullptr;

RunContext::RunContext() : Settings(std::make_unique<ConnectionSettings>()) {}

RunContext::~RunContext()
{
    // The global is cleared only while it still points at this object, so destroying any other
    // instance leaves the live reference alone.
    if (TheRunContext == this)
        TheRunContext = nullptr;
}

QString InAppFolder(const QString& name)
{
    // Without a run context the folder is empty, and the name comes back unchanged.
    const QString folder = TheRunContext ? TheRunContext->AppFolder : QString();
    // A separator is added only when one is missing: "C:\App\" and "Rapor" give "C:\App\Rapor",
    // and "C:\App" gets the platform separator put between the two.
    if (folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\'))
        return folder + name;
    return folder + QDir::separator() + name;
}

void RunContext::LoadSettings()
{
    const QString reportFolder = InAppFolder(QLatin1String(ReportFolder));
    // mkdir creates only the last level of the path, so the application folder itself must already
    // exist.
    if (!QDir(reportFolder).exists() && !QDir().mkdir(reportFolder))
        throw std::runtime_error(QStringLiteral("Rapor klasörü oluşturulamadı: %1")
                                     .arg(QDir::toNativeSeparators(reportFolder))
                                     .toStdString());

    {
        const platform::SettingsStore store(SettingsKeyPath); // creates the empty key on the first start
        // All five values are read from the same subkey of the one key.
        const auto read = [&store](const char* name) {
            return QString::fromStdString(store.Read(SettingsSubkey, name));
        };
        ConnectionSettings& values = *Settings;
        values.database = read(setting_names::Database);
        values.computerKind = read(setting_names::ComputerKind);
        values.server = read(setting_names::Server);
        values.user = read(setting_names::User);
        values.password = read(setting_names::Password);
    } // the key is closed here, also when a read throws

    // Runs after all five reads, so the defaults are applied to the values just read.
    FillConnectionDefaults(*Settings);
}

void RunContext::ApplyNumberFormat()
{
    ProcessFormats& formats = Formats();
    // The process formats and the platform's user number format are set to the same pair of
    // separators.
    formats.DecimalSeparator = QLatin1Char('.');
    formats.ThousandSeparator = QLatin1Char(',');
    platform::ApplyUserNumberFormat(",", ".");
}

void RunContext::ApplyDateFormat()
{
    Formats().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

quint8 RunContext::ShowMessageDialog(const QString& title, const QString& line1, const QString& line2, quint8 kind)
{
    DialogResult = 0;
    // When next_answers hands back an answer for this dialog, that answer becomes the result and
    // nothing is shown; otherwise the result is the one from the presented dialog.
    if (const std::optional<quint8> answer = next_answers::Take({DialogBox::Message, title, line1, line2, kind}))
        DialogResult = *answer;
    else
        DialogResult = PresentMessage(title, line1, line2, kind);
    return DialogResult;
}
