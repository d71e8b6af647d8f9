#include "base/DiagnosticLogFile.h"

#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(DiagnosticLogFile, SecretsNeverReachTheFile)
{
    struct Case {
        QStringList secrets;
        const char* line;
        const char* written;
    };
    for (const Case& c :
         {Case{{"4913"}, "hata: PWD=4913;UID=lorvane", "hata: PWD=****;UID=lorvane"},
          Case{{"gizli", "s3"}, "gizli gizli s3", "**** **** ****"},
          Case{{""}, "boş şifre maskelenmez", "boş şifre maskelenmez"},
          // Part of a serial number or a name is not the password.
          Case{{"1234"}, "Yazarkasa eklendi: AV0123456789 (1234)", "Yazarkasa eklendi: AV0123456789 (****)"},
          Case{{"a.b*"}, "xa.b* a.b*", "xa.b* ****"}}) {
        SCOPED_TRACE(c.line);
        QTemporaryDir root;
        QStringList secrets = c.secrets;
        DiagnosticLogFile log([&secrets] { return secrets; });
        log.Append(c.line); // kept until the folder is known: masked when written
        log.SetFolder(root.path());
        EXPECT_EQ(Contents(log.FileFor(QDate::currentDate())), Text({c.written}));
    }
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

} // namespace
