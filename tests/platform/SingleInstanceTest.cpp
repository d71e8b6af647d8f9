#include "support/TestEnvironment.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString RunProbeOnce()
{
    QProcess probe;
    probe.start(QStringLiteral(PROBE_EXE), {});
    probe.closeWriteChannel();
    probe.waitForFinished(10000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

TEST(SingleInstance, SecondProcessIsRefusedWhileTheFirstHoldsTheLock)
{
    TestEnvironment env;
    QProcess first;
    first.start(QStringLiteral(PROBE_EXE), {});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(QString::fromUtf8(first.readAllStandardOutput()).trimmed(), "acquired");

    EXPECT_EQ(RunProbeOnce(), "refused");

    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(RunProbeOnce(), "acquired");
}

TEST(SingleInstance, LockIsReleasedWhenTheHolderIsKilled)
{
    TestEnvironment env;
    QProcess first;
    first.start(QStringLiteral(PROBE_EXE), {});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(RunProbeOnce(), "acquired");
}

} // namespace
