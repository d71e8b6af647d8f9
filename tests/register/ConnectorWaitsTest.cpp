#include "register/ConnectorWaits.h"

#include "register/Connector.h"
#include "support/OddFiles.h"
#include "support/Wait.h"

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
    QTimer& timeOut = waits.TimeOutTimer();

    void SetUp() override { timeOut.setTimerType(Qt::PreciseTimer); }
    void SetPeriod(std::chrono::milliseconds period) { timeOut.setInterval(period); } // 60 s in the wizard
    WaitEnd AnswerWait() { return waits.WaitForAnswer(answer); }
    WaitEnd ConsumptionWait() { return waits.WaitForConsumption(command); }
    WaitEnd CommandAnswerWait() { return waits.WaitForCommandAnswer(answer); }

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

TEST_F(ConnectorWaitsTest, AnswerWaitEndsWhenTheAnswerArrivesOrTimesOut)
{
    EXPECT_EQ(timeOut.interval(), 60000);
    EXPECT_TRUE(timeOut.isSingleShot());
    SetPeriod(5s);
    After(200ms, [&] { WriteFile(answer); });
    EXPECT_EQ(AnswerWait(), WaitEnd::Done);

    QFile::remove(answer);
    SetPeriod(300ms);
    EXPECT_EQ(AnswerWait(), WaitEnd::TimedOut);
    EXPECT_FALSE(timeOut.isActive()) << "fired once, and stays stopped";
}

TEST_F(ConnectorWaitsTest, CancelEndsTheWaitAtOnce)
{
    SetPeriod(10s);
    QElapsedTimer clock;
    clock.start();
    After(100ms, [&] { waits.Cancel(); }); // the window is closed
    EXPECT_EQ(AnswerWait(), WaitEnd::Closed);
    EXPECT_LT(clock.elapsed(), 5000) << "ended by the cancel, not by the time-out";
}

TEST_F(ConnectorWaitsTest, AReactionFoundInThePassInWhichTheTimerFiresCountsAsSuccess)
{
    // The timer is due before the first pass processes events, and the file is already there: both
    // happen in the first pass.
    SetPeriod(10ms);
    WriteFile(answer);
    EXPECT_EQ(AnswerWait(), WaitEnd::Done);
    EXPECT_FALSE(timeOut.isActive()) << "the time-out did fire";

    SetPeriod(10ms);
    AnswerWait();
    EXPECT_EQ(ConsumptionWait(), WaitEnd::Done) << "the command file is gone in the pass of the time-out";
    EXPECT_EQ(CommandAnswerWait(), WaitEnd::Done) << "with the budget spent, one last look finds it complete";
}

TEST_F(ConnectorWaitsTest, AnAnswerFileThatCannotBeReadYetIsTriedAgain)
{
    SetPeriod(10s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KestroOk"))); // exists, but any read fails
    bool readable = false;
    After(300ms, [&] {
        QDir(answer).removeRecursively();
        WriteFile(answer);
        readable = true;
    });
    EXPECT_EQ(AnswerWait(), WaitEnd::Done);
    EXPECT_TRUE(readable) << "the wait ended before the answer could be read";
}

TEST_F(ConnectorWaitsTest, AnAnswerStillBeingWrittenIsNotTaken)
{
    // The connector writes its answer in pieces; the wait must end with the whole answer in the file.
    struct Piece {
        std::chrono::milliseconds at;
        QByteArray bytes;
    };
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        QStringList lines;
    };
    const Case cases[] = {
        {"a refusal in two pieces",
         {{100ms, "E\xFEle"},
          {700ms, "\xFEme ba\xFE"
                  "ar\xFDs\xFDz\r\n"}},
         {QStringLiteral("Eşleşme başarısız")}},
        {"the file made empty first", {{100ms, ""}, {700ms, "Tamam\r\n"}}, {"Tamam"}},
        {"the line break of the first line last", {{100ms, "Tamam"}, {700ms, "\r\nAV01\r\n"}}, {"Tamam", "AV01"}},
    };
    SetPeriod(10s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(answer);
        std::size_t written = 0;
        for (const Piece& piece : c.pieces)
            After(piece.at, [&, bytes = piece.bytes] {
                QFile file(answer);
                ASSERT_TRUE(file.open(QIODevice::Append));
                file.write(bytes);
                ++written;
            });
        EXPECT_EQ(AnswerWait(), WaitEnd::Done);
        EXPECT_EQ(ReadAnswerLines(answer), c.lines);
        EXPECT_TRUE(WaitUntil([&] { return written == c.pieces.size(); }));
    }
}

#ifndef _WIN32 // pipes and links to devices stand at a path only on POSIX systems
TEST_F(ConnectorWaitsTest, SomethingOtherThanAFileAtTheAnswerPathIsNeverTakenAndNeverBlocks)
{
    SetPeriod(1s);
    {
        const NamedPipe pipe(answer);
        ASSERT_TRUE(pipe.Created());
        EXPECT_EQ(AnswerWait(), WaitEnd::TimedOut);
        EXPECT_FALSE(pipe.ReaderWasStuck()) << "the wait opened the pipe and blocked";
    }
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), answer));
    EXPECT_EQ(AnswerWait(), WaitEnd::TimedOut);
}
#endif

TEST_F(ConnectorWaitsTest, ConsumptionWaitEndsWhenTheCommandFileIsGone)
{
    SetPeriod(10s);
    WriteFile(answer);
    ASSERT_EQ(AnswerWait(), WaitEnd::Done);
    WriteFile(command, "container");
    After(200ms, [&] { QFile::remove(command); });
    EXPECT_EQ(ConsumptionWait(), WaitEnd::Done);
    EXPECT_FALSE(QFile::exists(command));
}

// The connector may delete the command file while its answer is still empty or half written.
TEST_F(ConnectorWaitsTest, TheAnswerToACommandIsAwaitedUntilItIsComplete)
{
    SetPeriod(10s);
    WriteFile(answer);
    ASSERT_EQ(AnswerWait(), WaitEnd::Done);
    WriteFile(answer, "");
    After(300ms, [&] { WriteFile(answer, "Departman bilgileri al\xFDnamad\xFD\r\n"); });
    EXPECT_EQ(CommandAnswerWait(), WaitEnd::Done);
    EXPECT_EQ(ReadAnswerLines(answer), QStringList{QStringLiteral("Departman bilgileri alınamadı")});

    // No answer file at all: nothing is waited for.
    QFile::remove(answer);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(CommandAnswerWait(), WaitEnd::Done);
    EXPECT_LT(clock.elapsed(), 1000);

    // An answer whose first line has not ended when the budget does is no answer.
    SetPeriod(300ms);
    WriteFile(answer);
    ASSERT_EQ(AnswerWait(), WaitEnd::Done);
    WriteFile(answer, "Departman");
    EXPECT_EQ(CommandAnswerWait(), WaitEnd::TimedOut);
}

TEST_F(ConnectorWaitsTest, TheTwoWaitsOfOnePairingShareOneBudget)
{
    SetPeriod(1000ms);
    WriteFile(command, "container"); // never taken up
    QElapsedTimer clock;
    clock.start();
    After(600ms, [&] { WriteFile(answer); });
    ASSERT_EQ(AnswerWait(), WaitEnd::Done);
    EXPECT_EQ(ConsumptionWait(), WaitEnd::TimedOut);
    // The budget ends 1000 ms after the answer wait began; a fresh period would end at 1600 ms at the earliest.
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST_F(ConnectorWaitsTest, ANewPairingGetsAFullBudgetWhateverTheLastOneLeftRunning)
{
    SetPeriod(1000ms);
    After(500ms, [&] { WriteFile(answer); });
    ASSERT_EQ(AnswerWait(), WaitEnd::Done);
    ASSERT_EQ(ConsumptionWait(), WaitEnd::Done);
    ASSERT_TRUE(timeOut.isActive()) << "about 500 ms of the first budget are left";

    QFile::remove(answer);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(AnswerWait(), WaitEnd::TimedOut);
    EXPECT_GE(clock.elapsed(), 950);
}

} // namespace
