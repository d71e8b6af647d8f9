#include "platform/error_text.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t OwnerOnlyFolder = 0700;
constexpr mode_t OwnerOnlyFile = 0600;

// "Software\Lorvane\AppEventsControlValues" -> "<config>/Lorvane/AppEventsControlValues.ini"
QString IniPathForKey(const std::string& keyPath)
{
    QString relative = QString::fromStdString(keyPath).replace('\\', '/');
    if (relative.startsWith(QLatin1String("Software/"), Qt::CaseInsensitive))
        relative.remove(0, int(sizeof "Software/" - 1));
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + relative + ".ini";
}

[[noreturn]] void Fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString Reason(int code)
{
    return QString::fromStdString(ErrorText(code));
}

// Creates the folder (owner-only) and whatever is missing above it; 0 or the errno of the failure.
int MakeFolder(const QByteArray& path, mode_t mode)
{
    if (mkdir(path.constData(), mode) == 0 || errno == EEXIST)
        return 0;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0)
        return ENOENT;
    if (const int parent = MakeFolder(path.left(slash), 0777))
        return parent;
    return mkdir(path.constData(), mode) == 0 || errno == EEXIST ? 0 : errno;
}

void CreateFolder(const QString& folder)
{
    if (const int error = MakeFolder(QFile::encodeName(folder), OwnerOnlyFolder))
        Fail(QStringLiteral("Ayar klasörü oluşturulamadı: %1 (%2)").arg(folder, Reason(error)));
}

// The folder the password is written into: a real folder (no symlink) of this user that only they
// can open, whatever it was before.
void EnsurePrivateFolder(const QString& folder)
{
    CreateFolder(folder);
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (lstat(path.constData(), &info) != 0)
        Fail(QStringLiteral("Ayar klasörü kullanılamıyor: %1 (%2)").arg(folder, Reason(errno)));
    if (!S_ISDIR(info.st_mode))
        Fail(QStringLiteral("Ayar klasörü kullanılamıyor: %1 (bir klasör değil)").arg(folder));
    if (info.st_uid != geteuid())
        Fail(QStringLiteral("Ayar klasörü kullanılamıyor: %1 (başka bir kullanıcıya ait)").arg(folder));
    if ((info.st_mode & 07777) != OwnerOnlyFolder && chmod(path.constData(), OwnerOnlyFolder) != 0)
        Fail(QStringLiteral("Ayar klasörü korunamadı: %1 (%2)").arg(folder, Reason(errno)));
}

// Whether a settings file stands at `file`: a regular one, or a symlink to one, which is read
// through but replaced on writing. Anything else cannot be the store.
bool SettingsFileExists(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    struct stat info {};
    if (lstat(path.constData(), &info) != 0) {
        if (errno == ENOENT)
            return false;
        Fail(QStringLiteral("Ayar dosyası kullanılamıyor: %1 (%2)").arg(file, Reason(errno)));
    }
    if (S_ISLNK(info.st_mode) && stat(path.constData(), &info) != 0)
        return false; // a dangling link: nothing to read, and the write replaces the link
    if (!S_ISREG(info.st_mode))
        Fail(QStringLiteral("Ayar dosyası kullanılamıyor: %1 (normal bir dosya değil)").arg(file));
    return true;
}

// Everything the settings file holds that can be read, by key. A line that cannot be parsed is left
// out (it is dropped when the file is written anew); a file that cannot be read at all is an error,
// since writing would lose what it holds.
QList<QPair<QString, QVariant>> ReadableContents(const QString& file)
{
    QList<QPair<QString, QVariant>> contents;
    if (!SettingsFileExists(file))
        return contents;
    const int readable = open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (readable < 0)
        Fail(QStringLiteral("Ayar dosyası okunamadı: %1 (%2)").arg(file, Reason(errno)));
    close(readable);
    const QSettings settings(file, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        contents.append({key, settings.value(key)});
    if (settings.status() == QSettings::AccessError)
        Fail(QStringLiteral("Ayar dosyası okunamadı: %1").arg(file));
    return contents;
}

void RefuseValuesThatCannotBeCarried(const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& [name, value] : values) {
        const QString field = QString::fromStdString(name);
        if (value.find('\0') != std::string::npos)
            Fail(QStringLiteral("%1 değeri kaydedilemez: NUL (0) karakteri içeriyor.").arg(field));
        if (!QUtf8StringView(value).isValidUtf8())
            Fail(QStringLiteral("%1 değeri kaydedilemez: geçerli bir UTF-8 metni değil.").arg(field));
    }
}

bool FlushToDisk(const QString& file)
{
    const int handle = open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return false;
    const bool flushed = fsync(handle) == 0;
    close(handle);
    return flushed;
}

} // namespace

struct SettingsStore::Impl {
    QString path;
    std::unique_ptr<QSettings> settings;

    void Reopen()
    {
        settings.reset();
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
};

SettingsStore::SettingsStore(const std::string& keyPath) : m_impl(std::make_unique<Impl>())
{
    m_impl->path = IniPathForKey(keyPath);
    const QString folder = QFileInfo(m_impl->path).path();
    CreateFolder(folder);
    if (!QFileInfo(folder).isDir())
        Fail(QStringLiteral("Ayar klasörü kullanılamıyor: %1 (bir klasör değil)").arg(folder));
    // The empty key of the first start: a new owner-only file, never one made through a symlink.
    const QByteArray path = QFile::encodeName(m_impl->path);
    struct stat info {};
    if (lstat(path.constData(), &info) != 0) {
        const int handle = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, OwnerOnlyFile);
        if (handle < 0 && errno != EEXIST)
            Fail(QStringLiteral("Ayar dosyası oluşturulamadı: %1 (%2)").arg(m_impl->path, Reason(errno)));
        if (handle >= 0)
            close(handle);
    } else {
        // Anything but a regular file is refused before it is read: reading a pipe would wait for a
        // writer for ever, a device might never end.
        SettingsFileExists(m_impl->path);
    }
    m_impl->Reopen();
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::Read(const std::string& subkey, const std::string& name) const
{
    const QString key = QString::fromStdString(subkey + "/" + name);
    return m_impl->settings->value(key).toString().toStdString();
}

void SettingsStore::Write(const std::string& subkey, const std::string& name, const std::string& value)
{
    WriteValues(subkey, {{name, value}});
}

// The new contents go into a private temporary file beside the store, are read back, and then take
// the store's place in one rename: the values are stored all or none, the file is the owner's only
// whatever its mode was, and a symlink standing there is replaced, never written through.
void SettingsStore::WriteValues(const std::string& subkey,
                                const std::vector<std::pair<std::string, std::string>>& values)
{
    RefuseValuesThatCannotBeCarried(values);
    const QString& file = m_impl->path;
    const QString folder = QFileInfo(file).path();
    EnsurePrivateFolder(folder);
    const QList<QPair<QString, QVariant>> earlier = ReadableContents(file);

    QTemporaryFile next(file + QStringLiteral(".XXXXXX"));
    if (!next.open())
        Fail(QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(folder, next.errorString()));
    next.close();
    const QString nextPath = next.fileName();
    const auto keyOf = [&subkey](const std::string& name) {
        return QString::fromStdString(subkey + "/" + name);
    };
    {
        QSettings writer(nextPath, QSettings::IniFormat);
        for (const auto& [key, value] : earlier)
            writer.setValue(key, value);
        for (const auto& [name, value] : values)
            writer.setValue(keyOf(name), QString::fromStdString(value));
        writer.sync();
        if (writer.status() != QSettings::NoError)
            Fail(QStringLiteral("Ayar dosyası yazılamadı: %1").arg(nextPath));
    }
    if (chmod(QFile::encodeName(nextPath).constData(), OwnerOnlyFile) != 0 || !FlushToDisk(nextPath))
        Fail(QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(nextPath, Reason(errno)));
    {
        const QSettings written(nextPath, QSettings::IniFormat);
        for (const auto& [name, value] : values)
            if (written.value(keyOf(name)).toString() != QString::fromStdString(value) ||
                written.status() != QSettings::NoError)
                Fail(QStringLiteral("Ayar dosyası doğrulanamadı: %1 değeri geri okunamadı.")
                         .arg(QString::fromStdString(name)));
    }
    if (rename(QFile::encodeName(nextPath).constData(), QFile::encodeName(file).constData()) != 0)
        Fail(QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(file, Reason(errno)));
    next.setAutoRemove(false);
    m_impl->Reopen();
}

std::string ReadStoredValue(const std::string& keyPath, const std::string& subkey, const std::string& name)
{
    const QString file = IniPathForKey(keyPath);
    try {
        if (!SettingsFileExists(file))
            return {};
    } catch (const std::runtime_error&) {
        return {}; // not a file that can be the store: nothing stored
    }
    const QSettings settings(file, QSettings::IniFormat);
    return settings.value(QString::fromStdString(subkey + "/" + name)).toString().toStdString();
}

} // namespace platform
