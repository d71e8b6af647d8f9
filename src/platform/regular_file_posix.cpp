#include "platform/error_text.h"
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileStart Failure(int error)
{
    FileStart result;
    result.status = FileStartStatus::Failed;
    result.error = ErrorText(error);
    return result;
}

FileStart WithStatus(FileStartStatus status)
{
    FileStart result;
    result.status = status;
    return result;
}

bool IsMissing(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

AppendResult AppendFailure(int error)
{
    return {AppendStatus::Failed, ErrorText(error)};
}

// Whether a failed open of a path found something that is not a regular file: a symbolic link
// (O_NOFOLLOW), a pipe without a reader (O_NONBLOCK), a folder.
bool RefusedAsNotRegular(int error)
{
    return error == ELOOP || error == ENXIO || error == EISDIR;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace

FileStart ReadFileStart(const std::string& path, std::size_t maxBytes)
{
    // The type is looked at before opening, so that no device is opened at all, and again on the open
    // descriptor, since the path may have been replaced in between. O_NONBLOCK keeps a pipe that takes
    // the file's place meanwhile from blocking the open.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return IsMissing(errno) ? WithStatus(FileStartStatus::Missing) : Failure(errno);
    if (!S_ISREG(before.st_mode))
        return WithStatus(FileStartStatus::NotRegular);

    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return IsMissing(errno) ? WithStatus(FileStartStatus::Missing) : Failure(errno);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return Failure(errno);
    if (!S_ISREG(opened.st_mode))
        return WithStatus(FileStartStatus::NotRegular);

    FileStart result;
    result.status = FileStartStatus::Read;
    result.size = static_cast<std::uint64_t>(opened.st_size);
    result.bytes.resize(maxBytes);
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const ssize_t count = ::read(file.get(), result.bytes.data() + filled, maxBytes - filled);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return Failure(errno);
        }
        filled += static_cast<std::size_t>(count);
    }
    result.bytes.resize(filled);
    return result;
}

AppendResult AppendToRegularFile(const std::string& path, const std::string& header, const std::string& bytes)
{
    // As when reading: what stands at the path is looked at before opening, so that no device is
    // opened at all, and the open descriptor again. O_NOFOLLOW refuses a symbolic link that takes the
    // file's place meanwhile (also a dangling one, which O_CREAT would otherwise follow), O_NONBLOCK a
    // pipe; a second name of the file (a hard link) shows in its link count.
    struct stat before {};
    if (::lstat(path.c_str(), &before) == 0) {
        if (!S_ISREG(before.st_mode))
            return {AppendStatus::NotRegular, {}};
    } else if (errno != ENOENT) {
        return AppendFailure(errno);
    }

    const Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (file.get() < 0)
        return RefusedAsNotRegular(errno) ? AppendResult{AppendStatus::NotRegular, {}} : AppendFailure(errno);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return AppendFailure(errno);
    if (!S_ISREG(opened.st_mode) || opened.st_nlink != 1)
        return {AppendStatus::NotRegular, {}};

    if (!WriteAll(file.get(), opened.st_size == 0 ? header + bytes : bytes))
        return AppendFailure(errno);
    return {AppendStatus::Appended, {}};
}

} // namespace platform
