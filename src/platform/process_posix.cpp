#include "platform/ascii_case.h"
#include "platform/process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string FileNamePart(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's text; as far as it could be read. Plain read(), not a stream: a process that ends while
// its /proc files are read makes read() fail with ESRCH, which libstdc++'s file streams turn into an
// exception.
std::string ReadWholeFile(const std::string& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t length = read(file, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            break;
        text.append(buffer, static_cast<size_t>(length));
    }
    close(file);
    return text;
}

// The executable's path; "" when the link cannot be read (another user's process, a kernel thread).
std::string ExecutablePath(const std::string& procFolder)
{
    std::string path(4096, '\0');
    const ssize_t length = readlink((procFolder + "/exe").c_str(), path.data(), path.size());
    if (length <= 0)
        return {};
    path.resize(static_cast<size_t>(length));
    const std::string deleted = " (deleted)"; // the file was removed or replaced while running
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

// Whether any name under which the process is known equals `wanted` (upper-cased). The kernel's short
// name (comm) is cut to 15 characters, so the executable's path and the program's first argument are
// compared as well: first their file-name parts, then the whole texts.
bool ProcessMatches(const std::string& procFolder, const std::string& wanted)
{
    const std::string executable = ExecutablePath(procFolder);
    const std::string commandLine = ReadWholeFile(procFolder + "/cmdline");
    const std::string firstArgument = commandLine.substr(0, commandLine.find('\0'));
    std::string shortName = ReadWholeFile(procFolder + "/comm");
    if (!shortName.empty() && shortName.back() == '\n')
        shortName.pop_back();

    for (const std::string& candidate : {executable, firstArgument}) {
        if (candidate.empty())
            continue;
        if (UpperAscii(FileNamePart(candidate)) == wanted || UpperAscii(candidate) == wanted)
            return true;
    }
    return !shortName.empty() && UpperAscii(shortName) == wanted;
}

bool StartDetached(const QString& program, const QStringList& arguments)
{
    // Detached: the program is not our child, so it leaves no zombie behind when it ends.
    return QProcess::startDetached(program, arguments, QString());
}

} // namespace

bool KillProcessByName(const std::string& name)
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return false;
    const std::string wanted = UpperAscii(name);
    const pid_t self = getpid();
    const uid_t user = geteuid();
    bool lastResult = false;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == self)
            continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0 || info.st_uid != user)
            continue; // gone meanwhile, or another user's process
        if (!ProcessMatches(folder, wanted))
            continue;
        lastResult = kill(static_cast<pid_t>(pid), SIGKILL) == 0;
    }
    closedir(proc);
    return lastResult;
}

bool StartProgram(const std::string& program, const std::string& argument)
{
    return StartDetached(QString::fromStdString(program), {QString::fromStdString(argument)});
}

bool ShellOpen(const std::string& file)
{
    const QString path = QString::fromStdString(file);
    struct stat info {};
    if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0)
        return StartDetached(path, {});
    // Not a program of this system: hand it to the desktop's opener where there is one.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || stat(file.c_str(), &info) != 0)
        return false;
    return StartDetached(opener, {path});
}

} // namespace platform
