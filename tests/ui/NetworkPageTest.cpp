/*
 * Tests wizard page 10, where the device's IP address is typed, and the Next step of page 11. On
 * page 10, Next checks the address and asks for confirmation through the recorded dialogs; on Yes
 * it writes GMP.XML into the connector folder and moves to page 11. Each test types into
 * ipAddressEdit, queues the dialog answer and clicks Next, then reads the shown messages, the
 * current page and the file. On page 11, Next starts Holvar.exe from the connector folder and
 * updates every row of the its table, and it stays on page 11 when the update fails.
 */
#include "register/GmpConfig.h"
#include "support/Wait.h"
#include "ui/WizardFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class NetworkPageTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Every test starts on page 10.
        ShowPage(10);
    }
    QString GmpPath() const { return QDir(env.ConnectorFolder()).filePath("GMP.XML"); }
    QByteArray Gmp() const
    {
        QFile file(GmpPath());
        // A missing or unreadable file reads as empty, so the comparisons also work when nothing
        // was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Confirm(const QString& typed, quint8 answer = 1)
    {
        Control<QLineEdit>("ipAddressEdit")->setText(typed);
        // The answer is queued before the click because the click is what asks the question: 1 is
        // Yes, 2 is No and 0 is Escape.
        dialogs.AnswerNext(answer);
        Click(Control("nextButton"));
    }
};

TEST_F(NetworkPageTest, ConfirmedAddressIsWrittenNormalisedAndPage11Follows)
{
    // Spaces are trimmed and leading zeros dropped (001 becomes 1, 047 becomes 47), while a
    // four-digit part such as 0192 is refused.
    Confirm(" 192.168.001.047 ");
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"IP ADRES", "Cihazın IP adresi :", "192.168.1.47 onaylıyor musunuz?", 1}));
    EXPECT_EQ(wizard->CurrentPage(), 11);
    EXPECT_EQ(Gmp(), GmpConfigText("192.168.1.47"));

    Click(Control("backButton")); // back, another address: asked again and rewritten
    Confirm("10.0.0.5");
    EXPECT_EQ(wizard->CurrentPage(), 11);
    EXPECT_EQ(Gmp(), GmpConfigText("10.0.0.5"));
    // The file uses tab indentation and CRLF line ends.
    EXPECT_TRUE(Gmp().contains("\t\t<IP>10.0.0.5</IP>\r\n"));
}

TEST_F(NetworkPageTest, AddressesThatAreNotAnAddressAreRefusedAndNothingIsWritten)
{
    Confirm("");
    // An empty field gets its own message; every other bad input gets the message with the
    // example.
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Hata", "IP Adresini giriniz.", "", 2}));
    const QString refused[] = {" ",         "192.168.1", "192.168.1.256", "192.168.1.47<",   "a.b.c.d",
                               "1.2.3.4.5", "1..2.3",    "0192.168.1.47", "192.168.1.47/24", "١٢٣.1.1.1"};
    for (const QString& typed : refused) {
        Confirm(typed);
        EXPECT_EQ(dialogs.Last(), (ShownMessage{"Hata", "Geçerli bir IP adresi giriniz.", "Örnek: 192.168.1.47", 2}))
            << typed.toStdString();
    }
    EXPECT_EQ(wizard->CurrentPage(), 10);
    EXPECT_FALSE(QFile::exists(GmpPath()));
    // 11 is the one empty-field notice plus the ten refusals.
    EXPECT_EQ(dialogs.Messages().size(), 11); // no question was asked
}

TEST_F(NetworkPageTest, AnsweringNoLeavesTheFileAlone)
{
    Confirm("10.0.0.5");
    const QByteArray before = Gmp();
    Click(Control("backButton"));
    // Both No (2) and Escape (0) keep page 10 and leave the file as it was.
    Confirm("10.0.0.6", 2);
    EXPECT_EQ(wizard->CurrentPage(), 10);
    Confirm("10.0.0.6", 0); // Esc
    EXPECT_EQ(wizard->CurrentPage(), 10);
    EXPECT_EQ(Gmp(), before);
}

TEST_F(NetworkPageTest, MissingConnectorFolderIsShownAndThePageStays)
{
    // Without the folder the write fails; one error is shown and the page does not advance.
    QDir(env.ConnectorFolder()).removeRecursively();
    Confirm("10.0.0.5");
    EXPECT_EQ(wizard->CurrentPage(), 10);
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_FALSE(dialogs.Errors()[0].isEmpty());
}

TEST_F(NetworkPageTest, SwitchOverStartsTheProgramUpdatesEveryRowAndRepeatsAfterAFailure)
{
    // Every row starts with values that the switch-over must change to satturodeme 1 and PerTur 0.
    Sql("update its set satturodeme = 0, PerTur = 5");
    ASSERT_TRUE(QFile::copy(QStringLiteral(HOST_PROGRAM_EXE), QDir(env.ConnectorFolder()).filePath("Holvar.exe")));
    const QString log = QDir(env.ConnectorFolder()).filePath("started.log");
    // Each start of the copied program is counted as one line of started.log.
    const auto starts = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };

    Sql("alter table its rename to its_yedek"); // the update fails: page 11 stays, the program was started
    wizard->SetCurrentPage(11);
    Click(Control("nextButton"));
    EXPECT_EQ(wizard->CurrentPage(), 11);
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors()[0].contains("its"));
    // The start is awaited because it is seen only once the program has written its line.
    EXPECT_TRUE(WaitUntil([&] { return starts() == 1; }));

    Sql("alter table its_yedek rename to its");
    Click(Control("nextButton")); // again: started a second time, every row switched over
    EXPECT_EQ(wizard->CurrentPage(), 12);
    EXPECT_TRUE(WaitUntil([&] { return starts() == 2; }));
    QSqlQuery query(TheDatabaseStore->Connection.Database());
    // No row may be left unconverted.
    query.exec("select count(*) from its where satturodeme <> 1 or PerTur <> 0");
    query.next();
    EXPECT_EQ(query.value(0).toInt(), 0);
    query.exec("select count(*) from its");
    query.next();
    // More than one row must exist, so the check above really covers several rows.
    EXPECT_GT(query.value(0).toInt(), 1);
}

} // namespace
