#include "register/Ingenico.h"
#include "support/QtPrinting.h"
#include "ui/WizardFixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

class WizardLogTest : public WizardFixture {};

TEST_F(WizardLogTest, LogFileHoldsTheMemosLinesButNeverTheStoredPassword)
{
    const QString password = Vessa->Baglanti->Pass_Name;
    ASSERT_FALSE(password.isEmpty());
    QTemporaryDir reportFolder;
    wizard->StartLogFile(reportFolder.path());
    Ingenico->WriteLog("Eşleşme başarısız: sunucuya bağlanılamadı (PWD=" + password + ")");

    QFile file(reportFolder.filePath("Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts);
    const QStringList memo = wizard->M_Log->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), memo.size()); // the binding's lines, logged before, and the new one
    EXPECT_EQ(lines.mid(0, lines.size() - 1), memo.mid(0, memo.size() - 1));
    EXPECT_TRUE(lines.last().endsWith(" : Eşleşme başarısız: sunucuya bağlanılamadı (PWD=****)"))
        << lines.last().toStdString();
    EXPECT_FALSE(lines.join('\n').contains(password));
}

} // namespace
