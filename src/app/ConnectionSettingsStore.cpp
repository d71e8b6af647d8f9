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
