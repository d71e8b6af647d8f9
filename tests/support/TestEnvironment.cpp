#include "support/TestEnvironment.h"

#include "app/NortalisUnit.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <map>

struct TestEnvironment::Saved {
    std::map<QByteArray, std::optional<QByteArray>> values;
};

namespace {

const char* const Variables[] = {"XDG_CONFIG_HOME",
                                 "XDG_RUNTIME_DIR",
                                 "LORVANE_HOME",
                                 "RAVENDO_DB",
                                 "RAVENDO_SSRP_TARGET",
                                 "RAVENDO_SSRP_TIMING",
                                 "RAVENDO_ODBC_DRIVER",
                                 "RAVENDO_ODBC_OPTIONS",
                                 "ODBCSYSINI",
                                 "ODBCINSTINI",
                                 "ODBCINI",
                                 "FREETDSCONF"};

} // namespace

TestEnvironment::TestEnvironment() : m_saved(std::make_unique<Saved>())
{
    for (const char* name : Variables) {
        if (qEnvironmentVariableIsSet(name))
            m_saved->values[name] = qgetenv(name);
        else
            m_saved->values[name] = std::nullopt;
    }
    QDir root(m_root.path());
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("runtime"));
    root.mkpath(QStringLiteral("Lorvane"));
    root.mkpath(QStringLiteral("servers"));
    QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    qputenv("XDG_RUNTIME_DIR", RuntimeDir().toUtf8());
    qputenv("LORVANE_HOME", ConnectorFolder().toUtf8());
    qputenv("RAVENDO_DB", ("sqlite:" + DatabaseRoot()).toUtf8());
    // The network search asks a loopback port where nobody answers, never the broadcast address,
    // and gives up after short waits.
    qputenv("RAVENDO_SSRP_TARGET", "127.0.0.1:9");
    qputenv("RAVENDO_SSRP_TIMING", "300,100,1000");
}

TestEnvironment::~TestEnvironment()
{
    for (const auto& [name, value] : m_saved->values) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString TestEnvironment::Root() const
{
    return m_root.path();
}
QString TestEnvironment::ConfigHome() const
{
    return m_root.filePath(QStringLiteral("config"));
}
QString TestEnvironment::RuntimeDir() const
{
    return m_root.filePath(QStringLiteral("runtime"));
}
QString TestEnvironment::ConnectorFolder() const
{
    return m_root.filePath(QStringLiteral("Lorvane"));
}
QString TestEnvironment::DatabaseRoot() const
{
    return m_root.filePath(QStringLiteral("servers"));
}

QString TestEnvironment::SettingsFile() const
{
    return ConfigHome() + QStringLiteral("/Lorvane/AppEventsControlValues.ini");
}

QMap<QString, QString> TestEnvironment::StoredSettings() const
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(SettingsSubkey));
    QMap<QString, QString> values;
    for (const QString& name : settings.childKeys())
        values[name] = settings.value(name).toString();
    return values;
}

void TestEnvironment::StoreSettings(std::initializer_list<std::pair<const char*, const char*>> values) const
{
    platform::SettingsStore store(SettingsKeyPath);
    for (const auto& [name, value] : values)
        store.Write(SettingsSubkey, name, value);
}
