#include "register/ConnectorWaits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ConnectorWaitsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    const QString answer = dir.filePath(QStringLiteral("KestroOk"));
    const QString command = dir.filePath(QStringLiteral("KestroCmd"));
    ConnectorWaits waits;

    static void WriteFile(const QString& path, const QByteArray& bytes = "Tamam\r\n")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs `action` from the event processing of a wait, `delay` after now: the connector's reaction.
    static void After(std::chrono::milliseconds delay, std::function<void()> action)
    {
        QTimer::singleShot(delay, Qt::PreciseTimer, std::move(action));
    }
};

TEST_F(ConnectorWaitsTest, StartsDisabledWithA60SecondTimeOut)
{
    EXPECT_FALSE(waits.Timer1.isActive());
    EXPECT_TRUE(waits.Timer1.isSingleShot());
    EXPECT_EQ(waits.Timer1.interval(), 60000);
    waits.Timer1.start();
    waits.Timer1Timer();
    EXPECT_FALSE(waits.Timer1.isActive());
    EXPECT_EQ(waits.WaitState, 2);
}

TEST_F(ConnectorWaitsTest, AnswerWaitEndsWhenTheAnswerArrivesOrTimesOut)
{
    waits.SetTimeoutForTesting(5s);
    After(200ms, [&] { WriteFile(answer); });
    EXPECT_EQ(waits.WaitForAnswer(answer), 1);
    EXPECT_EQ(waits.WaitState, 1);

    QFile::remove(answer);
    waits.SetTimeoutForTesting(300ms);
    EXPECT_EQ(waits.WaitForAnswer(answer), 2);
    EXPECT_EQ(waits.WaitState, 2);
    EXPECT_FALSE(waits.Timer1.isActive());
}

TEST_F(ConnectorWaitsTest, AReactionFoundInThePassInWhichTheTimerFiresCountsAsSuccess)
{
    // The timer is due before the first pass processes events, and the file is already there: both
    // happen in the first pass.
    waits.SetTimeoutForTesting(10ms);
    WriteFile(answer);
    EXPECT_EQ(waits.WaitForAnswer(answer), 1);
    EXPECT_FALSE(waits.Timer1.isActive()) << "the time-out did fire";

    waits.SetTimeoutForTesting(10ms);
    waits.WaitForAnswer(answer);
    EXPECT_EQ(waits.WaitForConsumption(command), 1) << "the command file is gone in the pass of the time-out";
}

TEST_F(ConnectorWaitsTest, AnAnswerFileThatCannotBeReadYetIsTriedAgain)
{
    waits.SetTimeoutForTesting(10s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KestroOk"))); // exists, but any read fails
    bool readable = false;
    After(300ms, [&] {
        QDir(answer).removeRecursively();
        WriteFile(answer);
        readable = true;
    });
    EXPECT_EQ(waits.WaitForAnswer(answer), 1);
    EXPECT_TRUE(readable) << "the wait ended before the answer could be read";
}

TEST_F(ConnectorWaitsTest, ConsumptionWaitEndsWhenTheCommandFileIsGone)
{
    waits.SetTimeoutForTesting(10s);
    WriteFile(answer);
    ASSERT_EQ(waits.WaitForAnswer(answer), 1);
    WriteFile(command, "container");
    After(200ms, [&] { QFile::remove(command); });
    EXPECT_EQ(waits.WaitForConsumption(command), 1);
    EXPECT_FALSE(QFile::exists(command));
}

TEST_F(ConnectorWaitsTest, TheTwoWaitsOfOnePairingShareOneBudget)
{
    waits.SetTimeoutForTesting(1000ms);
    WriteFile(command, "container"); // never taken up
    QElapsedTimer clock;
    clock.start();
    After(600ms, [&] { WriteFile(answer); });
    ASSERT_EQ(waits.WaitForAnswer(answer), 1);
    EXPECT_EQ(waits.WaitForConsumption(command), 2);
    // The budget ends 1000 ms after the answer wait began; a fresh period would end at 1600 ms at the earliest.
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST_F(ConnectorWaitsTest, ANewPairingGetsAFullBudgetWhateverTheLastOneLeftRunning)
{
    waits.SetTimeoutForTesting(1000ms);
    After(500ms, [&] { WriteFile(answer); });
    ASSERT_EQ(waits.WaitForAnswer(answer), 1);
    ASSERT_EQ(waits.WaitForConsumption(command), 1);
    ASSERT_TRUE(waits.Timer1.isActive()) << "about 500 ms of the first budget are left";

    QFile::remove(answer);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(waits.WaitForAnswer(answer), 2);
    EXPECT_GE(clock.elapsed(), 950);
}

} // namespace
