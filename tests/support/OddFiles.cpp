#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(const QString& path, std::chrono::milliseconds patience) : m_path(path)
{
    m_created = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (m_created)
        m_watcher = std::thread([this, patience] { Watch(patience); });
}

NamedPipe::~NamedPipe()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
    QFile::remove(m_path);
}

void NamedPipe::Watch(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    if (m_stop.wait_for(lock, patience, [this] { return m_stopping; }))
        return;
    // Without a reader a non-blocking open for writing fails; with one, the reader's open returns and
    // its read sees the end of the file once this end is closed.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        m_readerWasStuck = true;
        ::close(fd);
    }
    LetStuckWritersGo(lock);
}

// Opens the reading end, which lets a writer stuck in opening the pipe go on, and keeps it open,
// taking in what comes, until the pipe is destroyed, so that later writers do not wait either. A
// writer stuck in opening has joined the pipe already: a read finds no data yet rather than the end.
void NamedPipe::LetStuckWritersGo(std::unique_lock<std::mutex>& lock)
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    char buffer[512];
    const ssize_t first = ::read(fd, buffer, sizeof buffer);
    if (first > 0 || (first < 0 && errno == EAGAIN))
        m_writerWasStuck = true;
    do {
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
    } while (!m_stop.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopping; }));
    ::close(fd);
}

#endif

namespace {

bool CanCreateFileIn(const QString& folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool created = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return created;
}

} // namespace

UnwritableFolder::UnwritableFolder(const QString& folder) : m_folder(folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (CanCreateFileIn(folder))
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
}

UnwritableFolder::~UnwritableFolder()
{
    if (m_immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool UnwritableFolder::Holds() const
{
    return !CanCreateFileIn(m_folder);
}

#ifdef _WIN32

UndeletableFile::UndeletableFile(const QString& file)
{
    HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(file).utf16()), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    m_handle = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

UndeletableFile::~UndeletableFile()
{
    if (m_handle)
        CloseHandle(m_handle);
}

bool UndeletableFile::Holds() const
{
    return m_handle != nullptr;
}

#else

UndeletableFile::UndeletableFile(const QString& file)
    : m_folder(std::make_unique<UnwritableFolder>(QFileInfo(file).absolutePath()))
{}

UndeletableFile::~UndeletableFile() = default;

bool UndeletableFile::Holds() const
{
    return m_folder->Holds();
}

#endif
