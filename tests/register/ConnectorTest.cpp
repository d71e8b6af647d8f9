/*
 * Tests starting the connector and reading its answer. StartConnectorForPairing is given a helper
 * program placed under the connector's name; the helper writes its arguments, process id and
 * working folder to the file named by PROCESS_HELPER_RECORD. ReadAnswerLines turns the answer file
 * into lines decoded from code page 1254, reads only its start, and throws runtime_error naming
 * the path when the path is missing or not a regular file.
 */
#include "register/Connector.h"

#include "support/HelperProgram.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(StartConnectorForPairing, PassesTheSingleArgument2AndSetsNoWorkingFolder)
{
    QTemporaryDir dir;
    const QString connector = PlaceHelperProgram(dir.filePath(QStringLiteral("Lorvane")), "KestroCon.exe");
    const QString recordPath = dir.filePath(QStringLiteral("record.txt"));
    qputenv("PROCESS_HELPER_RECORD", recordPath.toUtf8());
    // Precondition: the working folder differs from the connector's folder, or the folder check
    // below could not tell the two apart.
    ASSERT_NE(QDir::currentPath(), QFileInfo(connector).path());

    EXPECT_TRUE(StartConnectorForPairing(connector));

    const std::optional<HelperRecord> record = WaitForHelperRecord(recordPath);
    ASSERT_TRUE(record);
    // The helper is killed before the checks, so it does not outlive a failed expectation.
    KillHelperProgram(record->processId);
    EXPECT_EQ(record->arguments, (QStringList{connector, "2"}));
    // The wizard's, not the connector folder.
    EXPECT_EQ(QDir::fromNativeSeparators(record->currentFolder), QDir::currentPath());

    EXPECT_FALSE(StartConnectorForPairing(dir.filePath(QStringLiteral("missing/KestroCon.exe"))));
}

TEST(ReadAnswerLines, SplitsCodePage1254TextAtEveryKindOfLineBreak)
{
    // An empty file gives one empty line. A final CR LF adds no line. CR, LF and CR LF each end
    // one line: "a\n\r\nb\r\r" gives a, an empty line, b, and an empty line.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {""}},
        {"\r\n", {""}},
        {"Tamam", {"Tamam"}},
        {"Tamam\r\n", {"Tamam"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\r\nb\r\r", {"a", "", "b", ""}},
        {"\r\nikinci", {"", "ikinci"}},
        {"E\xFEle\xFEme ba\xFE"
         "ar\xFDs\xFDz\r\n",
         {QStringLiteral("Eşleşme başarısız")}},
        {"Departman al\xFDnamad\xFD", {QStringLiteral("Departman alınamadı")}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KestroOk"));
    for (const auto& [bytes, lines] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(ReadAnswerLines(path), lines) << bytes.toStdString();
    }
}

TEST(ReadAnswerLines, OnlyTheStartOfAHugeFileIsRead)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("KestroOk")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Tamam\r\nAV01\r\n");
    // The zero bytes make one unbroken tail of 100 MiB. Only the start is read, and the tail the
    // limit cuts is not returned as a third line.
    ASSERT_TRUE(file.resize(100 * 1024 * 1024)); // zero bytes, no line break, after the two lines
    file.close();
    EXPECT_EQ(ReadAnswerLines(file.fileName()), (QStringList{"Tamam", "AV01"}));
}

TEST(ReadAnswerLines, AnythingButARegularFileIsAnErrorThatNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KestroOk"));
    // Each case shapes the path; "missing" leaves nothing there.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"missing",
         [] {
         }},
        {"a folder",
         [&] {
             QDir(dir.path()).mkdir(QStringLiteral("KestroOk"));
         }},
#ifndef _WIN32 // a link to a device, as a pipe below, stands at a path only on POSIX systems
        {"a link to an endless device",
         [&] {
             // Reading through this link would never reach an end.
             QFile::link(QStringLiteral("/dev/zero"), path);
         }},
#endif
    };
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        place();
        try {
            ReadAnswerLines(path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(QDir::toNativeSeparators(path).toStdString()), std::string::npos)
                << error.what();
        }
        // Both removals run, so the path is clear for the next case whichever shape it had.
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
#ifndef _WIN32
    // Opening this FIFO for reading would block with no writer, so the error must come without
    // opening it.
    const NamedPipe pipe(path); // nobody writes to it: opening it to read would block
    ASSERT_TRUE(pipe.Created());
    EXPECT_THROW(ReadAnswerLines(path), std::runtime_error);
    EXPECT_FALSE(pipe.ReaderWasStuck());
#endif
}

} // namespace
