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

} // namespace platform
