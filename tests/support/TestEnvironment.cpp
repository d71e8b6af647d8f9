/*
 * Gives each test its own temporary tree and process environment. The constructor records each
 * listed variable's value or absence, creates the config, runtime, Lorvane and servers folders,
 * and points the program's variables at them. The destructor writes back or unsets every recorded
 * variable. The settings helpers are built two ways: on Windows they act on the registry key named
 * by SettingsKeyPath, elsewhere on an INI file under ConfigHome. StoreSettings writes through
 * platform::SettingsStore into SettingsSubkey, the same subkey that StoredSettings reads back.
 */
#include "support/TestEnvironment.h"

#include "app/StoredNames.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <map>
#ifdef _WIN32
#include <windows.h>
#endif

// Each variable name maps to its value at construction, or nullopt when it was unset, so the
// destructor can tell an empty value from an absent one.
struct TestEnvironment::Saved {
    std::map<QByteArray, std::optional<QByteArray>> values;
};

namespace {

// Only these variables are saved and restored: a variable outside this list that a test changes
// stays changed after its TestEnvironment is gone.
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

#ifdef _WIN32
std::wstring SettingsKeyName()
{
    return QString::fromLatin1(SettingsKeyPath).toStdWString();
}

void DeleteSettingsKey()
{
    // The two calls remove the key together with everything beneath it; their results are ignored,
    // so a key that does not exist is no error.
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyName().c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, SettingsKeyName().c_str());
}
#endif

} // namespace

TestEnvironment::TestEnvironment() : m_saved(std::make_unique<Saved>())
{
    for (const char* name : Variables) {
        // qEnvironmentVariableIsSet separates an unset variable from one set to an empty string,
        // which qgetenv alone could not.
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
    // The runtime folder is made readable, writable and enterable by its owner only, as
    // XDG_RUNTIME_DIR folders are expected to be.
    QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    qputenv("XDG_RUNTIME_DIR", RuntimeDir().toUtf8());
    qputenv("LORVANE_HOME", ConnectorFolder().toUtf8());
    qputenv("RAVENDO_DB", ("sqlite:" + DatabaseRoot()).toUtf8());
    // The network search asks a loopback port where nobody answers, never the broadcast address,
    // and gives up after short waits.
    qputenv("RAVENDO_SSRP_TARGET", "127.0.0.1:9");
    qputenv("RAVENDO_SSRP_TIMING", "300,100,1000");
#ifdef _WIN32
    DeleteSettingsKey();
#endif
}

TestEnvironment::~TestEnvironment()
{
#ifdef _WIN32
    DeleteSettingsKey();
#endif
    // Restoring from the saved map undoes both the constructor's changes and any change a test
    // made to a listed variable.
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
    // Built from ConfigHome directly rather than from the variable, so it names this test's file
    // even if a test changes XDG_CONFIG_HOME.
    return ConfigHome() + QStringLiteral("/Lorvane/AppEventsControlValues.ini");
}

#ifdef _WIN32

bool TestEnvironment::SettingsKeyExists() const
{
    HKEY key = nullptr;
    // Opening for reading only tests that the key exists; the handle is closed at once.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKeyName().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void TestEnvironment::RemoveStoredSettings() const
{
    DeleteSettingsKey();
}

void TestEnvironment::BreakSettingsStore() const
{
    // A volatile key cannot hold the lasting subkey that every write creates.
    DeleteSettingsKey();
    HKEY key = nullptr;
    // The volatile key is created and its handle closed at once; the key itself stays in place
    // until the environment ends.
    RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyName().c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, &key, nullptr);
    if (key)
        RegCloseKey(key);
}

void TestEnvironment::BreakSettingsWriting() const
{
    BreakSettingsStore();
}

QMap<QString, QString> TestEnvironment::StoredSettings() const
{
    QMap<QString, QString> values;
    // The values sit in SettingsSubkey below the key, where StoreSettings writes them.
    const std::wstring path = SettingsKeyName() + L"\\" + QString::fromLatin1(SettingsSubkey).toStdWString();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    // The loop ends when RegEnumValueW fails, which happens after the last value. It also ends
    // early on a name over 255 characters or data over 1024 wide characters.
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        wchar_t data[1024];
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize) !=
            ERROR_SUCCESS)
            break;
        // dataSize comes back in bytes, so it is divided by the width of wchar_t. String data
        // usually carries its terminating zero, which the loop below strips.
        QString value = QString::fromWCharArray(data, int(dataSize / sizeof(wchar_t)));
        while (value.endsWith(QChar(0)))
            value.chop(1);
        values[QString::fromWCharArray(name, int(nameLength))] = value;
    }
    RegCloseKey(key);
    return values;
}

#else

bool TestEnvironment::SettingsKeyExists() const
{
    return QFileInfo(SettingsFile()).isFile();
}

void TestEnvironment::RemoveStoredSettings() const
{
    QFile::remove(SettingsFile());
}

void TestEnvironment::BreakSettingsStore() const
{
    QFile::remove(SettingsFile());
    // The file is removed first, because mkpath cannot make a folder where a file still stands.
    QDir().mkpath(SettingsFile()); // a folder where the file should be
}

void TestEnvironment::BreakSettingsWriting() const
{
    // For example, a settings file at <config>/Lorvane/AppEventsControlValues.ini has its folder
    // <config>/Lorvane deleted with any settings in it. That folder is replaced by a symbolic link
    // to a new, empty <config>/Lorvane.target.
    const QString folder = QFileInfo(SettingsFile()).path();
    const QString target = folder + QStringLiteral(".target");
    QDir(folder).removeRecursively();
    QDir().mkpath(target);
    QFile::link(target, folder);
}

QMap<QString, QString> TestEnvironment::StoredSettings() const
{
    // Reads the INI file with QSettings directly rather than through platform::SettingsStore,
    // showing what actually landed on disk.
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(SettingsSubkey));
    QMap<QString, QString> values;
    for (const QString& name : settings.childKeys())
        values[name] = settings.value(name).toString();
    return values;
}

#endif

void TestEnvironment::StoreSettings(std::initializer_list<std::pair<const char*, const char*>> values) const
{
    platform::SettingsStore store(SettingsKeyPath);
    // One Write per pair, each into SettingsSubkey under SettingsKeyPath.
    for (const auto& [name, value] : values)
        store.Write(SettingsSubkey, name, value);
}
