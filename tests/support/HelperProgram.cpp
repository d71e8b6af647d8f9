/*
 * Copies the helper executable into a folder under a chosen name, reads back the record file it
 * writes, and kills a helper by process id.
 */
#include "support/HelperProgram.h"

#include "support/Wait.h"

#include <QDir>
#include <QFile>
#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

QString PlaceHelperProgram(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(path);
    QFile::copy(QStringLiteral(PROCESS_HELPER_EXE), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

std::optional<HelperRecord> WaitForHelperRecord(const QString& path, std::chrono::milliseconds timeout)
{
    if (!WaitUntil([&path] { return QFile::exists(path); }, timeout))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The record needs at least two complete lines. For example, "123\n/tmp\n" splits into three
    // pieces, the last one empty, and yields no arguments.
    if (lines.size() < 3)
        return std::nullopt;
    lines.removeLast(); // after the last line break
    HelperRecord record;
    record.processId = lines.takeFirst().toLongLong();
    record.currentFolder = lines.takeFirst();
    record.arguments = lines;
    return record;
}

void KillHelperProgram(qint64 processId)
{
#ifdef _WIN32
    // If the process cannot be opened, for example because it has already exited, nothing is done.
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(processId))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
#else
    ::kill(pid_t(processId), SIGKILL);
#endif
}
