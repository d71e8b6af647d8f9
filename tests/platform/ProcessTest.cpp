/*
 * Tests platform::KillProcessByName and platform::ShellOpen against real child processes. Helper
 * programs are copied under chosen names by PlaceHelperProgram and started through Start.
 * EndedByKill then accepts only an end reported as a crash exit within five seconds. The kill
 * tests require that every running copy matching a name ends, whatever its case, folder or way of
 * starting, while programs with similar names keep running. Another test calls the function
 * repeatedly while short-lived children appear and vanish. The ShellOpen test reads back the
 * record that the launched helper leaves at the path given in PROCESS_HELPER_RECORD.
 */
#include "platform/process.h"

#include "support/HelperProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Starts a program with no arguments in the given folder; an empty folder leaves the child in the
// caller's working folder. A failed start is only recorded as a test failure and the object is
// still returned, so later checks on it fail instead of crashing.
std::unique_ptr<QProcess> Start(const QString& program, const QString& workingFolder = {})
{
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(workingFolder);
    process->start(program, {});
    EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
    return process;
}

bool EndedByKill(QProcess& process)
{
    // Death by signal shows up in QProcess as CrashExit, so a normal exit or a five-second timeout
    // both count as not killed.
    return process.waitForFinished(5000) && process.exitStatus() == QProcess::CrashExit;
}

TEST(KillProcessByName, EndsEveryCopyWhateverItsNameCaseOrPathAndLeavesOtherProgramsAlone)
{
    QTemporaryDir dir;
    const QString connectorFolder = dir.filePath(QStringLiteral("Lorvane"));
    const QString lowerFolder = dir.filePath(QStringLiteral("lower"));
    const QString connector = PlaceHelperProgram(connectorFolder, QStringLiteral("KestroCon.exe"));
    PlaceHelperProgram(lowerFolder, QStringLiteral("kestrocon.exe"));
    // A script: the system reports the interpreter as its executable and first argument, and the
    // script's file name only as the short name.
    const QString script = QDir(dir.path()).filePath(QStringLiteral("script/KestroCon.exe"));
    QDir().mkpath(dir.filePath(QStringLiteral("script")));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nwhile :; do sleep 1; done\n");
    }
    // Only the owner may read, write and run it; without the execute bit Start could not run the
    // script.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    std::vector<std::unique_ptr<QProcess>> copies;
    copies.push_back(Start(connector)); // by full path
    copies.push_back(Start(connector)); // a second copy of the same file
    // A relative name starts the same file from its own folder, so the path the process was
    // started with differs from the full one.
    copies.push_back(Start(QStringLiteral("./KestroCon.exe"), connectorFolder));
    // A lower-case file in another folder must match too, so names are compared without regard to
    // case.
    copies.push_back(Start(QStringLiteral("./kestrocon.exe"), lowerFolder));
    copies.push_back(Start(script));
    // Other programs: one whose short name (cut to 15 characters) begins like the connector's name,
    // one whose name ends like it.
    std::vector<std::unique_ptr<QProcess>> others;
    others.push_back(Start(PlaceHelperProgram(connectorFolder, QStringLiteral("Holvar.exe"))));
    others.push_back(Start(PlaceHelperProgram(connectorFolder, QStringLiteral("KestroCon.exe.old"))));
    // These names contain the target with extra text after or before it; they must be left
    // running, so only whole names may match.
    others.push_back(Start(PlaceHelperProgram(connectorFolder, QStringLiteral("XKestroCon.exe"))));

    EXPECT_TRUE(platform::KillProcessByName("KestroCon.exe"));

    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_TRUE(EndedByKill(*copies[i])) << "copy " << i;
    // Each other program must have survived the kill; it is then ended here so no helper outlives
    // the test.
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(others[i]->state(), QProcess::Running) << "other program " << i;
        others[i]->kill();
        others[i]->waitForFinished(5000);
    }
}

TEST(KillProcessByName, FindsAProgramWhoseNameIsLongerThanTheSystemsShortName)
{
    QTemporaryDir dir;
    const auto program = Start(PlaceHelperProgram(dir.path(), QStringLiteral("KestroConnector2.exe")));
    // The name is longer than the 15-character short name, and its case differs from the file's,
    // so neither an exact nor a truncated comparison alone would find it.
    EXPECT_TRUE(platform::KillProcessByName("kestroconnector2.EXE"));
    EXPECT_TRUE(EndedByKill(*program));
}

TEST(KillProcessByName, IsFalseWhenNoProcessHasTheName)
{
    // The test's own process id in the name keeps it from clashing with a real running program.
    const std::string name = "NoSuchProgram" + std::to_string(QCoreApplication::applicationPid()) + ".exe";
    EXPECT_FALSE(platform::KillProcessByName(name));
}

TEST(KillProcessByName, ProcessesEndingWhileTheListIsReadAreSkippedQuietly)
{
    // Short-lived processes of the user end while their /proc entries are being read: reading one
    // that has just gone fails (ESRCH), which must count as "not this program", never as an error.
    std::atomic<bool> stop = false;
    // Forks and reaps children as fast as it can so that /proc entries keep appearing and
    // vanishing during each scan.
    std::thread churn([&stop] {
        while (!stop) {
            const pid_t child = fork();
            if (child == 0)
                _exit(0);
            if (child > 0)
                waitpid(child, nullptr, 0);
        }
    });
    const std::string name = "NoSuchProgram" + std::to_string(QCoreApplication::applicationPid()) + ".exe";
    QElapsedTimer elapsed;
    elapsed.start();
    // Repeats whole scans for about 1.5 seconds so that some of them overlap a vanishing child;
    // any exception fails the test.
    while (elapsed.elapsed() < 1500)
        EXPECT_NO_THROW(platform::KillProcessByName(name));
    stop = true;
    churn.join();
}

TEST(ShellOpen, RunsAProgramFileWithoutArgumentsAndRefusesAMissingOne)
{
    QTemporaryDir dir;
    const QString program = PlaceHelperProgram(dir.path(), QStringLiteral("Holvar.exe"));
    const QString recordPath = dir.filePath(QStringLiteral("record.txt"));
    // The record path reaches the launched program through the environment it inherits from the
    // test.
    qputenv("PROCESS_HELPER_RECORD", recordPath.toUtf8());

    EXPECT_TRUE(platform::ShellOpen(program.toStdString()));
    const std::optional<HelperRecord> record = WaitForHelperRecord(recordPath);
    ASSERT_TRUE(record);
    // The program sees only its own path as argument, so ShellOpen passes none, and it runs in the
    // test's current folder.
    EXPECT_EQ(record->arguments, QStringList{program});
    EXPECT_EQ(record->currentFolder, QDir::currentPath());
    ::kill(static_cast<pid_t>(record->processId), SIGKILL);

    // A path to a file that does not exist must give false.
    EXPECT_FALSE(platform::ShellOpen(dir.filePath(QStringLiteral("Brenvo.exe")).toStdString()));
}

} // namespace
