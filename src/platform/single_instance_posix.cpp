// The lock is a flock on "<name>.lock" in a folder that only this user can write to:
// $XDG_RUNTIME_DIR, or else "<name>-<uid>" in the temporary folder ($TMPDIR, else /tmp), made for
// this user alone. Another user can then neither hold the lock in this user's place nor swap the
// file for one of their own.
#include "platform/error_text.h"
#include "platform/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using State = SingleInstance::State;

SingleInstance Unavailable(const std::string& reason)
{
    return {State::Unavailable, reason};
}

std::string FolderProblem(const std::string& folder, const std::string& why)
{
    return "Kilit klasörü kullanılamıyor: " + folder + " (" + why + ")";
}

// The runtime folder the session gives: it must be this user's and closed to others' writing.
std::optional<std::string> CheckRuntimeFolder(const std::string& folder)
{
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return FolderProblem(folder, ErrorText(errno));
    if (!S_ISDIR(info.st_mode))
        return FolderProblem(folder, "bir klasör değil");
    if (info.st_uid != geteuid())
        return FolderProblem(folder, "başka bir kullanıcıya ait");
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return FolderProblem(folder, "başkaları yazabiliyor");
    return std::nullopt;
}

// The folder of this user in the shared temporary folder: created 0700, or found as a real folder of
// this user (not a symlink) and closed to others again.
std::optional<std::string> PreparePrivateFolder(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "Kilit klasörü oluşturulamadı: " + folder + " (" + ErrorText(errno) + ")";
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        return FolderProblem(folder, ErrorText(errno));
    if (!S_ISDIR(info.st_mode))
        return FolderProblem(folder, "bir klasör değil");
    if (info.st_uid != geteuid())
        return FolderProblem(folder, "başka bir kullanıcıya ait");
    if ((info.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0)
        return FolderProblem(folder, ErrorText(errno));
    return std::nullopt;
}

std::string TemporaryFolder()
{
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir && *tmpdir == '/')
        return tmpdir;
    return "/tmp";
}

} // namespace

SingleInstance AcquireSingleInstance(const std::string& name)
{
    std::string folder;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir && *runtimeDir) {
        folder = runtimeDir;
        if (const auto problem = CheckRuntimeFolder(folder))
            return Unavailable(*problem);
    } else {
        folder = TemporaryFolder() + "/" + name + "-" + std::to_string(geteuid());
        if (const auto problem = PreparePrivateFolder(folder))
            return Unavailable(*problem);
    }

    const std::string file = folder + "/" + name + ".lock";
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Unavailable("Kilit dosyası açılamadı: " + file + " (" + ErrorText(errno) + ")");
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return {State::HeldByAnotherCopy, {}};
        return Unavailable("Kilit alınamadı: " + file + " (" + ErrorText(error) + ")");
    }
    // fd stays open on purpose: the kernel releases the lock when the process dies.
    return {State::Acquired, {}};
}

} // namespace platform
