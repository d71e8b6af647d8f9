#include "base/DiagnosticLog.h"
#include "support/QtPrinting.h"
#include "ui/WizardFixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

class WizardLogTest : public WizardFixture {};

TEST_F(WizardLogTest, LogFileHoldsTheMemosLinesButNeverTheStoredPassword)
{
    const QString password = TheRunContext->Settings->password;
    ASSERT_FALSE(password.isEmpty());
    QTemporaryDir reportFolder;
    wizard->StartLogFile(reportFolder.path());
    wizard->findChild<DiagnosticLog*>()->Append(
        "12:00:00 : Eşleşme başarısız: sunucuya bağlanılamadı (PWD=" + password + ")");

    QFile file(reportFolder.filePath("Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts);
    ShowPage(11);
    const QStringList memo = Control<QPlainTextEdit>("logView")->toPlainText().split('\n');
    ASSERT_GT(memo.size(), 1); // the binding's lines, logged before the folder was known, and the new one
    ASSERT_EQ(lines.size(), memo.size());
    EXPECT_EQ(lines.mid(0, lines.size() - 1), memo.mid(0, memo.size() - 1));
    EXPECT_EQ(lines.last(), "12:00:00 : Eşleşme başarısız: sunucuya bağlanılamadı (PWD=****)");
    EXPECT_FALSE(lines.join('\n').contains(password));
}

} // namespace
