#include "base/DiagnosticLogFile.h"

#include "support/OddFiles.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The file's bytes: the byte-order mark, then the lines, read as text (on Windows they end in CR LF,
// as Notepad wants them).
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? file.readAll() : QByteArray("<missing>");
}

QByteArray Text(std::initializer_list<const char*> lines)
{
    QByteArray text("\xEF\xBB\xBF");
    for (const char* line : lines)
        text += QByteArray(line) + '\n';
    return text;
}

TEST(DiagnosticLogFile, LinesBeforeTheFolderIsKnownAreWrittenOnceItIsThenEachAsItComes)
{
    QTemporaryDir root;
    const QString folder = root.filePath("app/Rapor"); // missing: created
    DiagnosticLogFile log;
    log.Append("10:00:00 : DLL Yüklemede Hata !");
    log.Append("10:00:00 : Fonksiyon (fnc_prepare_Start) Yüklemede Hata !");
    EXPECT_EQ(log.FileFor(QDate::currentDate()), "");

    ASSERT_TRUE(QDir().mkpath(root.filePath("app")));
    log.SetFolder(folder);
    const QString file = log.FileFor(QDate::currentDate());
    EXPECT_EQ(file, QDir(folder).filePath("Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
    log.Append("10:00:05 : Eşleşme başarısız: yazarkasa eşleşmeyi reddetti");
    EXPECT_EQ(Contents(file),
              Text({"10:00:00 : DLL Yüklemede Hata !", "10:00:00 : Fonksiyon (fnc_prepare_Start) Yüklemede Hata !",
                    "10:00:05 : Eşleşme başarısız: yazarkasa eşleşmeyi reddetti"}));

    // A later run of the same day goes on in the same file.
    DiagnosticLogFile nextRun;
    nextRun.SetFolder(folder);
    nextRun.Append("11:00:00 : DLL bağlantısı hazır");
    EXPECT_TRUE(Contents(file).endsWith("10:00:05 : Eşleşme başarısız: yazarkasa eşleşmeyi reddetti\n"
                                        "11:00:00 : DLL bağlantısı hazır\n"));
    EXPECT_EQ(Contents(file).count("\xEF\xBB\xBF"), 1);
}

TEST(DiagnosticLogFile, FolderThatCannotBeWrittenLeavesTheLinesOutQuietly)
{
    QTemporaryDir root;
    const QString blocker = root.filePath("Rapor");
    QFile file(blocker); // a file where the folder should be
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DiagnosticLogFile log;
    log.SetFolder(blocker);
    log.Append("10:00:00 : DLL bağlantısı hazır");
    EXPECT_EQ(Contents(blocker), QByteArray());
}

TEST(DiagnosticLogFile, KeepsOnlyTheNewestLinesWhileNoFolderIsKnown)
{
    QTemporaryDir root;
    DiagnosticLogFile log;
    for (int i = 0; i < DiagnosticLogFile::MaxPendingLines + 5; ++i)
        log.Append(QString::number(i));
    log.SetFolder(root.path());
    const QList<QByteArray> lines = Contents(log.FileFor(QDate::currentDate())).mid(3).split('\n');
    ASSERT_EQ(lines.size(), DiagnosticLogFile::MaxPendingLines + 1); // and the empty rest after the last
    EXPECT_EQ(lines.first(), "5");
}

#ifndef _WIN32 // links and pipes at a path are made here with POSIX calls; RegularFileWinTest has Windows' own
TEST(DiagnosticLogFile, TheFileIsCreatedForItsOwnerAlone)
{
    QTemporaryDir root;
    DiagnosticLogFile log;
    log.SetFolder(root.path());
    log.Append("10:00:00 : DLL bağlantısı hazır");
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(log.FileFor(QDate::currentDate())).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

// The report folder of a shared installation may be writable by every user: whatever someone put at
// the day's path, the log never writes through it and never waits on it.
TEST(DiagnosticLogFile, NothingButARegularFileAtTheDaysPathIsEverWritten)
{
    QTemporaryDir root;
    const QString folder = root.filePath("Rapor");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString day = QDir(folder).filePath("Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    const QString profile = root.filePath(".profile"); // another user's file
    const QString elsewhere = root.filePath("elsewhere.log");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a link to another file",
         [&] {
             ASSERT_TRUE(QFile::link(profile, day));
         }},
        {"a link to nothing",
         [&] {
             ASSERT_TRUE(QFile::link(elsewhere, day));
         }},
        {"a second name of another file",
         [&] {
             ASSERT_EQ(::link(QFile::encodeName(profile).constData(), QFile::encodeName(day).constData()), 0);
         }},
    };
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        QFile other(profile);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("export PATH\n");
        other.close();
        place();
        DiagnosticLogFile log;
        log.Append("10:00:00 : DLL bağlantısı hazır");
        log.SetFolder(folder);
        log.Append("10:00:05 : Eşleşme başarılı");
        EXPECT_EQ(Contents(profile), "export PATH\n");
        EXPECT_FALSE(QFile::exists(elsewhere));
        ASSERT_TRUE(QFile::remove(day));
        QFile::remove(elsewhere);
    }

    // A pipe: opening it to write would wait for a reader for ever, before any window shows.
    const NamedPipe pipe(day);
    ASSERT_TRUE(pipe.Created());
    DiagnosticLogFile log;
    log.Append("10:00:00 : DLL bağlantısı hazır");
    log.SetFolder(folder);
    log.Append("10:00:05 : Eşleşme başarılı");
    EXPECT_FALSE(pipe.WriterWasStuck());
}
#endif

} // namespace
