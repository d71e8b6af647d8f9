#include "app/ConnectionSettingsStore.h"

#include "app/NortalisUnit.h"
#include "platform/settings_store.h"

void WriteConnectionValues(const QList<QPair<QString, QString>>& namesAndValues)
{
    platform::SettingsStore store(SettingsKeyPath);
    for (const auto& [name, value] : namesAndValues)
        store.Write(SettingsSubkey, name.toStdString(), value.toStdString());
}
