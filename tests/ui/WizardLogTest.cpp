#include "base/DiagnosticLog.h"
#include "support/QtPrinting.h"
#include "ui/WizardFixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

class WizardLogTest : public WizardFixture {
protected:
    QStringList FileLines(const QTemporaryDir& reportFolder)
    {
        QFile file(reportFolder.filePath("Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {"<missing>"};
        return QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts);
    }
    QStringList MemoLines()
    {
        ShowPage(11);
        return Control<QPlainTextEdit>("logView")->toPlainText().split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(WizardLogTest, LogFileHoldsTheMemosLines)
{
    QTemporaryDir reportFolder;
    wizard->StartLogFile(reportFolder.path());
    wizard->findChild<DiagnosticLog*>()->Append("12:00:00 : Eşleşme başarısız: yazarkasa eşleşmeyi reddetti");

    const QStringList memo = MemoLines();
    ASSERT_GT(memo.size(), 1); // the binding's lines, logged before the folder was known, and the new one
    EXPECT_EQ(FileLines(reportFolder), memo);
}

// A password that is a word or a digit of the log's own texts (the binding's lines, the time) must
// neither change them nor show itself by the change.
TEST_F(WizardLogTest, TheLogsOwnTextsNeverDependOnThePassword)
{
    const QStringList before = MemoLines();
    ASSERT_TRUE(before.first().endsWith(" : DLL Yüklemede Hata !")) << before.first().toStdString();
    wizard->SetLogSecrets({"Hata", "Fonksiyon", "1", "0", ":"});
    QTemporaryDir reportFolder;
    wizard->StartLogFile(reportFolder.path());
    wizard->findChild<DiagnosticLog*>()->Append("10:01:00 : DLL bağlantısı hazır");

    EXPECT_EQ(FileLines(reportFolder), before + QStringList{"10:01:00 : DLL bağlantısı hazır"});
}

} // namespace
