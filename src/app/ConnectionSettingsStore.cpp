/*
 * Moves connection settings between the settings store and ConnectionSettings.
 * WriteConnectionValues converts the Qt name/value pairs to std::string and writes them all in one
 * WriteValues call. PeekConnectionSettings reads each name on its own through ReadStoredValue and
 * then applies FillConnectionDefaults, so an empty stored value and a missing one both end up as
 * the default.
 */
#include "app/ConnectionSettingsStore.h"

#include "app/StoredNames.h"
#include "platform/settings_store.h"

void WriteConnectionValues(const QList<QPair<QString, QString>>& namesAndValues)
{
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [name, value] : namesAndValues)
        values.emplace_back(name.toStdString(), value.toStdString());
    platform::SettingsStore store(SettingsKeyPath);
    store.WriteValues(SettingsSubkey, values);
}

void FillConnectionDefaults(ConnectionSettings& values)
{
    if (values.database.isEmpty())
        values.database = QStringLiteral("Lorvane");
    if (values.user.isEmpty())
        values.user = QStringLiteral("lorvane");
    if (values.password.isEmpty())
        values.password = QStringLiteral("4913");
}

ConnectionSettings PeekConnectionSettings()
{
    const auto read = [](const char* name) {
        return QString::fromStdString(platform::ReadStoredValue(SettingsKeyPath, SettingsSubkey, name));
    };
    ConnectionSettings values;
    values.database = read(setting_names::Database);
    values.computerKind = read(setting_names::ComputerKind);
    values.server = read(setting_names::Server);
    values.user = read(setting_names::User);
    values.password = read(setting_names::Password);
    // Only database, user and password get defaults; computerKind and server stay empty when
    // nothing is stored.
    FillConnectionDefaults(values);
    return values;
}
