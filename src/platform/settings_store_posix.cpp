#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

namespace platform {

namespace {

constexpr QFile::Permissions OwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions OwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// "Software\Lorvane\AppEventsControlValues" -> "<config>/Lorvane/AppEventsControlValues.ini"
QString IniPathForKey(const std::string& keyPath)
{
    QString relative = QString::fromStdString(keyPath).replace('\\', '/');
    if (relative.startsWith(QLatin1String("Software/"), Qt::CaseInsensitive))
        relative.remove(0, int(sizeof "Software/" - 1));
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + relative + ".ini";
}

void CreateOwnerOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    QDir folder = info.dir();
    if (!folder.exists()) {
        if (!QDir().mkpath(folder.absolutePath()))
            throw std::runtime_error("Cannot create the settings folder " + folder.absolutePath().toStdString());
        QFile::setPermissions(folder.absolutePath(), OwnerOnlyFolder);
    }
    if (info.exists())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error("Cannot create the settings file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    file.setPermissions(OwnerOnlyFile);
}

} // namespace

struct SettingsStore::Impl {
    QString path;
    std::unique_ptr<QSettings> settings;
};

SettingsStore::SettingsStore(const std::string& keyPath) : m_impl(std::make_unique<Impl>())
{
    m_impl->path = IniPathForKey(keyPath);
    CreateOwnerOnlyFile(m_impl->path);
    m_impl->settings = std::make_unique<QSettings>(m_impl->path, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::Read(const std::string& subkey, const std::string& name) const
{
    const QString key = QString::fromStdString(subkey + "/" + name);
    return m_impl->settings->value(key).toString().toStdString();
}

void SettingsStore::Write(const std::string& subkey, const std::string& name, const std::string& value)
{
    QSettings& settings = *m_impl->settings;
    settings.setValue(QString::fromStdString(subkey + "/" + name), QString::fromStdString(value));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error("Cannot write the setting " + name + " to " + m_impl->path.toStdString());
    QFile::setPermissions(m_impl->path, OwnerOnlyFile);
}

} // namespace platform
