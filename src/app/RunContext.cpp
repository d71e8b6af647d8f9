#include "app/RunContext.h"

#include "app/ConnectionSettingsStore.h"
#include "app/Formats.h"
#include "app/StoredNames.h"
#include "platform/number_format.h"
#include "platform/settings_store.h"

#include <QDir>
#include <stdexcept>
#include <utility>

RunContext::RunContext(QString appFolder) : m_appFolder(std::move(appFolder)) {}

QString RunContext::InAppFolder(const QString& name) const
{
    const QString& folder = m_appFolder;
    if (folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\'))
        return folder + name;
    return folder + QDir::separator() + name;
}

void RunContext::LoadSettings()
{
    const QString reportFolder = InAppFolder(QLatin1String(ReportFolder));
    if (!QDir(reportFolder).exists() && !QDir().mkdir(reportFolder))
        throw std::runtime_error(QStringLiteral("Rapor klasörü oluşturulamadı: %1")
                                     .arg(QDir::toNativeSeparators(reportFolder))
                                     .toStdString());

    {
        const platform::SettingsStore store(SettingsKeyPath); // creates the empty key on the first start
        const auto read = [&store](const char* name) {
            return QString::fromStdString(store.Read(SettingsSubkey, name));
        };
        ConnectionSettings& values = Settings;
        values.database = read(setting_names::Database);
        values.computerKind = read(setting_names::ComputerKind);
        values.server = read(setting_names::Server);
        values.user = read(setting_names::User);
        values.password = read(setting_names::Password);
    } // the key is closed here, also when a read throws

    FillConnectionDefaults(Settings);
}

void RunContext::ApplyNumberFormat()
{
    ProcessFormats& formats = Formats();
    formats.DecimalSeparator = QLatin1Char('.');
    formats.ThousandSeparator = QLatin1Char(',');
    platform::ApplyUserNumberFormat(",", ".");
}

void RunContext::ApplyDateFormat()
{
    Formats().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}
