/*
 * Runs the probe program at PROBE_EXE as separate processes to test the single-instance lock
 * across real process boundaries. A first probe is kept alive by leaving its standard input open
 * after it prints acquired; closing that input or killing the process releases the lock.
 * RunProbeOnce starts a probe whose input is already closed, so an acquiring probe exits at once,
 * and returns its trimmed output and exit code. The fixture without XDG_RUNTIME_DIR points TMPDIR
 * at a folder inside the test environment, restores the former value afterwards, and checks the
 * per-user lock folder made there.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ProbeResult {
    QString output;
    int exitCode = -1;
};

ProbeResult RunProbeOnce()
{
    QProcess probe;
    probe.start(QStringLiteral(PROBE_EXE), {});
    // With stdin closed before the probe reads it, an acquiring probe leaves its wait loop and
    // exits straight away.
    probe.closeWriteChannel();
    probe.waitForFinished(10000);
    return {QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), probe.exitCode()};
}

TEST(SingleInstance, SecondProcessIsRefusedWhileTheFirstHoldsTheLock)
{
    TestEnvironment env;
    QProcess first;
    first.start(QStringLiteral(PROBE_EXE), {});
    // The probe prints only after taking the lock, so this first output shows the lock is held.
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(QString::fromUtf8(first.readAllStandardOutput()).trimmed(), "acquired");

    EXPECT_EQ(RunProbeOnce().output, "refused");

    // Closing stdin lets the first probe exit, which must release the lock for the next run.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(RunProbeOnce().output, "acquired");
}

TEST(SingleInstance, LockIsReleasedWhenTheHolderIsKilled)
{
    TestEnvironment env;
    QProcess first;
    first.start(QStringLiteral(PROBE_EXE), {});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    // A killed holder cannot release anything itself, so the lock must be dropped when its process
    // dies.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(RunProbeOnce().output, "acquired");
}

// Without XDG_RUNTIME_DIR: the temporary folder (TMPDIR) of the test stands in for /tmp.
class SingleInstanceWithoutRuntimeFolder : public testing::Test {
protected:
    SingleInstanceWithoutRuntimeFolder()
    {
        // Kept so that the destructor can restore a TMPDIR that was set, or unset one that was
        // absent.
        if (qEnvironmentVariableIsSet("TMPDIR"))
            m_savedTmpdir = qgetenv("TMPDIR");
        QDir().mkpath(tmp);
        qputenv("TMPDIR", tmp.toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~SingleInstanceWithoutRuntimeFolder() override
    {
        if (m_savedTmpdir)
            qputenv("TMPDIR", *m_savedTmpdir);
        else
            qunsetenv("TMPDIR");
    }

    static unsigned ModeOf(const QString& path)
    {
        struct stat info {};
        // lstat reports a symlink's own mode; 07777 also keeps setuid, setgid and sticky bits, so
        // a stray one would fail the check.
        lstat(path.toLocal8Bit().constData(), &info);
        return info.st_mode & 07777;
    }

    TestEnvironment env;
    const QString tmp = env.Root() + "/tmp";
    // The expected lock folder: Ravendo2- followed by the effective user id, directly under the
    // test's TMPDIR.
    const QString lockFolder = tmp + QStringLiteral("/Ravendo2-%1").arg(geteuid());

private:
    std::optional<QByteArray> m_savedTmpdir;
};

TEST_F(SingleInstanceWithoutRuntimeFolder, LockLivesInAFolderOfThisUserOnly)
{
    QProcess first;
    first.start(QStringLiteral(PROBE_EXE), {});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(QString::fromUtf8(first.readAllStandardOutput()).trimmed(), "acquired");
    EXPECT_TRUE(QFileInfo(lockFolder).isDir());
    EXPECT_EQ(ModeOf(lockFolder), 0700u);
    EXPECT_EQ(QFileInfo(lockFolder).ownerId(), geteuid());
    EXPECT_TRUE(QFileInfo(lockFolder + "/Ravendo2.lock").isFile());
    EXPECT_EQ(RunProbeOnce().output, "refused");
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(10000));

    // A folder of this user left open to others is closed again and used.
    ASSERT_EQ(chmod(lockFolder.toLocal8Bit().constData(), 0777), 0);
    EXPECT_EQ(RunProbeOnce().output, "acquired");
    EXPECT_EQ(ModeOf(lockFolder), 0700u);
}

TEST_F(SingleInstanceWithoutRuntimeFolder, LockFolderThatIsNotThisUsersOwnIsNamedInsteadOfUsed)
{
    const QString elsewhere = env.Root() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const struct {
        const char* what;
        std::function<bool()> prepare;
        const char* reason;
    } cases[] = {
        {"symlink", [&] { return QFile::link(elsewhere, lockFolder); }, "bir klasör değil"},
        {"file", [&] { return QFile(lockFolder).open(QIODevice::WriteOnly); }, "bir klasör değil"},
        {"other owner",
         [&] { return QDir().mkdir(lockFolder) && chown(lockFolder.toLocal8Bit().constData(), 65534, 65534) == 0; },
         "başka bir kullanıcıya ait"},
    };
    for (const auto& [what, prepare, reason] : cases) {
        // Giving a folder to another owner needs root, so that case is skipped for other users.
        if (std::string(what) == "other owner" && geteuid() != 0)
            continue; // only root can hand a folder to another user
        ASSERT_TRUE(prepare()) << what;
        const ProbeResult result = RunProbeOnce();
        EXPECT_EQ(result.exitCode, 4) << what;
        EXPECT_TRUE(result.output.startsWith("unavailable: Kilit klasörü kullanılamıyor: " + lockFolder + " ("))
            << what << ": " << result.output.toStdString();
        EXPECT_TRUE(result.output.endsWith(QString(reason) + ")")) << what << ": " << result.output.toStdString();
        // The lock file must not appear in the folder the symlink points to.
        EXPECT_FALSE(QFileInfo::exists(elsewhere + "/Ravendo2.lock")) << what;
        // Clears the file, the link or the folder, whichever the case made, before the next case.
        QFile::remove(lockFolder);
        QDir().rmdir(lockFolder);
    }

    // A runtime folder that others may write to is no place for the lock either.
    ASSERT_TRUE(QDir().mkpath(env.Root() + "/shared"));
    ASSERT_EQ(chmod((env.Root() + "/shared").toLocal8Bit().constData(), 0777), 0);
    // XDG_RUNTIME_DIR now names a 0777 folder; the probe must end with exit code 4 and name that
    // folder in its reason.
    qputenv("XDG_RUNTIME_DIR", (env.Root() + "/shared").toUtf8());
    const ProbeResult shared = RunProbeOnce();
    EXPECT_EQ(shared.exitCode, 4);
    EXPECT_EQ(
        shared.output.toStdString(),
        ("unavailable: Kilit klasörü kullanılamıyor: " + env.Root() + "/shared (başkaları yazabiliyor)").toStdString());
}

} // namespace
