/*
 * Tests how the answer file at a temporary path is judged. AnswerReadiness tracks it across Poll
 * calls, LookAtAnswerFile reads a bounded start of it, RemoveEarlierAnswer clears an earlier one,
 * and AnswerLineHolds searches its first line. Put shapes the file before the tracker is made and
 * again before each Poll, so the tracker's first look happens in its constructor and every later
 * Poll sees the file exactly as Put left it. The cases expect an answer to count only once its
 * first line has ended and a later look finds the same size, unless a settle time lets an unbroken
 * answer count once its size holds.
 */
#include "register/AnswerFile.h"

#include "support/OddFiles.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class AnswerFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    // `dir` is declared first so it is constructed before this initializer calls dir.filePath;
    // swapping the two members would build the path from an unconstructed directory.
    const QString answer = dir.filePath(QStringLiteral("KestroOk"));

    // Makes the answer file hold `bytes`, or removes it.
    void Put(const std::optional<QByteArray>& bytes)
    {
        // An empty optional removes the file, so a case can model the answer vanishing between two
        // looks.
        if (!bytes) {
            QFile::remove(answer);
            return;
        }
        QFile file(answer);
        // An ASSERT in a void helper returns only from Put, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile destructor closes the file at the end of this scope, so the bytes are on disk
        // before the next Poll looks.
        file.write(*bytes);
    }
};

TEST_F(AnswerFileTest, AnAnswerIsReadyOnceItsFirstLineIsCompleteAndItsSizeHeld)
{
    // The file as each look finds it, and whether that look finds the answer ready. The first look
    // is the tracker's own, when it is made.
    struct Look {
        std::optional<QByteArray> file;
        bool ready;
    };
    struct Case {
        const char* what;
        std::vector<Look> looks;
    };
    const std::optional<QByteArray> none;
    // Worked case "still growing": the sizes 7, 9 and 13 differ from look to look, so only the
    // fourth look, repeating 13 bytes, is ready. In "deleted again" the file's disappearance
    // forces a fresh pair of equal looks after it returns. In the read-limit case the line break
    // lies past what a look reads, so the first line never ends.
    const Case cases[] = {
        {"never written", {{none, false}, {none, false}, {none, false}}},
        {"there already", {{"Tamam\r\n", false}, {"Tamam\r\n", true}}},
        {"written at once", {{none, false}, {"Tamam\r\n", false}, {"Tamam\r\n", true}}},
        {"first line in two pieces", {{"E\xFEle", false}, {"E\xFEle\xFEme\r\n", false}, {"E\xFEle\xFEme\r\n", true}}},
        {"still growing",
         {{"Tamam\r\n", false}, {"Tamam\r\nAV", false}, {"Tamam\r\nAV01\r\n", false}, {"Tamam\r\nAV01\r\n", true}}},
        {"a line ended by CR alone", {{"Tamam\r", false}, {"Tamam\r", true}}},
        {"empty", {{"", false}, {"", false}, {"", false}}},
        {"no line break", {{"Tamam", false}, {"Tamam", false}, {"Tamam", false}}},
        {"first line beyond the read limit",
         {{QByteArray(AnswerReadLimit + 10, 'x') + "\r\n", false},
          {QByteArray(AnswerReadLimit + 10, 'x') + "\r\n", false}}},
        {"deleted again", {{"Tamam\r\n", false}, {none, false}, {"Tamam\r\n", false}, {"Tamam\r\n", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tracker takes its first look when constructed, so the starting file must be in place
        // before it exists.
        Put(c.looks.front().file);
        AnswerReadiness readiness(answer);
        for (std::size_t i = 1; i < c.looks.size(); ++i) {
            Put(c.looks[i].file);
            EXPECT_EQ(readiness.Poll(), c.looks[i].ready) << "look " << i;
        }
        // Removing the file lets the next case start from no file.
        Put(none);
    }
}

TEST_F(AnswerFileTest, AnAnswerWithoutALineBreakCountsOnceItsSizeHasSettled)
{
    // An empty answer, or a first line without a line break, is taken as it is once the file has
    // kept its size for the settle time (none here): the connector may answer that way.
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        std::vector<QByteArray> looks; // the first is the tracker's own look
        std::vector<bool> ready;       // for each later look
    };
    const Case cases[] = {
        {"empty", {"", ""}, {true}},
        {"no line break", {"Tamam", "Tamam"}, {true}},
        {"still growing", {"Tam", "Tamam", "Tamam"}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.looks.front());
        // With a settle time of 0 ms, two looks at the same size are enough: "Tam" (3) then
        // "Tamam" (5) is not ready, and "Tamam" again is.
        AnswerReadiness readiness(answer, 0ms);
        for (std::size_t i = 1; i < c.looks.size(); ++i) {
            Put(c.looks[i]);
            EXPECT_EQ(readiness.Poll(), c.ready[i - 1]) << "look " << i;
        }
    }

    Put(QByteArray());
    // With 300 ms to settle, the first Poll cannot succeed, and WaitUntil keeps polling until the
    // settle time has passed.
    AnswerReadiness settling(answer, 300ms);
    EXPECT_FALSE(settling.Poll());
    EXPECT_TRUE(WaitUntil([&] { return settling.Poll(); }));
}

TEST_F(AnswerFileTest, APipeOrAFolderIsNeverAnAnswer)
{
#ifndef _WIN32 // a pipe stands at a path only on POSIX systems
    {
        const NamedPipe pipe(answer);
        ASSERT_TRUE(pipe.Created());
        // Opening a FIFO for reading blocks while no writer has it open, so the look must classify
        // the path as NotRegular without opening it.
        AnswerReadiness readiness(answer);
        EXPECT_FALSE(readiness.Poll());
        EXPECT_EQ(LookAtAnswerFile(answer).status, AnswerLook::Status::NotRegular);
        EXPECT_FALSE(pipe.ReaderWasStuck());
    }
#endif
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KestroOk")));
    AnswerReadiness readiness(answer);
    EXPECT_FALSE(readiness.Poll());
}

TEST_F(AnswerFileTest, ALookReadsOnlyTheStartAndLeavesOutALineTheLimitCuts)
{
    // Size worked out: 7 bytes of "Tamam\r\n", then AnswerReadLimit bytes of 'x', then 2 bytes of
    // CR LF, giving AnswerReadLimit + 9. The size is the whole file's, while the cut x-line is
    // left out of the lines.
    Put("Tamam\r\n" + QByteArray(AnswerReadLimit, 'x') + "\r\n");
    const AnswerLook look = LookAtAnswerFile(answer);
    EXPECT_EQ(look.status, AnswerLook::Status::Read);
    EXPECT_EQ(look.lines, QStringList{"Tamam"});
    EXPECT_TRUE(look.firstLineComplete);
    EXPECT_EQ(look.size, AnswerReadLimit + 9);

    // When the first line is itself cut by the limit, it is kept at exactly AnswerReadLimit
    // characters but marked incomplete.
    Put(QByteArray(AnswerReadLimit + 10, 'x'));
    const AnswerLook cutFirstLine = LookAtAnswerFile(answer);
    ASSERT_EQ(cutFirstLine.lines.size(), 1);
    EXPECT_EQ(cutFirstLine.lines.first().size(), AnswerReadLimit);
    EXPECT_FALSE(cutFirstLine.firstLineComplete);
}

TEST_F(AnswerFileTest, AnEarlierAnswerIsDeletedOrTheFailureNamesIt)
{
    EXPECT_NO_THROW(RemoveEarlierAnswer(answer)); // nothing there

    Put("Eşleşme başarılı\r\n");
    RemoveEarlierAnswer(answer);
    EXPECT_FALSE(QFile::exists(answer));

    // A dangling link is removed as a link, not followed to its missing target.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), answer));
    RemoveEarlierAnswer(answer);
    EXPECT_FALSE(QFileInfo(answer).isSymLink());

    // A non-empty folder at the path is expected to raise runtime_error carrying the folder text
    // checked below.
    ASSERT_TRUE(QDir().mkpath(answer + QStringLiteral("/inside")));
    try {
        RemoveEarlierAnswer(answer);
        ADD_FAILURE() << "a folder in its place went unnoticed";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("bu adda bir klasör var"), std::string::npos) << error.what();
    }
    ASSERT_TRUE(QDir(answer).removeRecursively());

    Put("Eşleşme başarılı\r\n");
    const UndeletableFile undeletable(answer);
    // When the system lets this user delete the file anyway, the failure path cannot be reached.
    if (!undeletable.Holds())
        GTEST_SKIP() << "this system lets the test delete any file";
    try {
        RemoveEarlierAnswer(answer);
        ADD_FAILURE() << "an answer that stayed went unnoticed";
    } catch (const std::runtime_error& error) {
        // The error message names the path in native separators.
        EXPECT_NE(std::string(error.what()).find(QDir::toNativeSeparators(answer).toStdString()), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(QFile::exists(answer));
}

TEST_F(AnswerFileTest, ATextIsFoundInTheFirstLineInCodePage1254OrInUtf8)
{
    struct Case {
        QByteArray bytes;
        bool refused;
    };
    const Case cases[] = {
        {"E\xFEle\xFEme ba\xFE"
         "ar\xFDs\xFDz: yazarkasa reddetti\r\n",
         true},
        {QStringLiteral("Eşleşme başarısız: yazarkasa reddetti\r\n").toUtf8(), true},
        {QStringLiteral("Eşleşme başarılı\r\n").toUtf8(), false},
        {QStringLiteral("eşleşme başarısız\r\n").toUtf8(), false}, // the search heeds case
    };
    // The single-byte code page 1254 text and its UTF-8 form must both match; the lowercase
    // variant must not, because the search is case-sensitive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        Put(c.bytes);
        EXPECT_EQ(AnswerLineHolds(LookAtAnswerFile(answer).lines.first(), QStringLiteral("Eşleşme başarısız")),
                  c.refused);
    }
}

} // namespace
