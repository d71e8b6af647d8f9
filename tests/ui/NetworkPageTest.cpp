// Next on page 10: the register's address is checked, confirmed as it will be written, and written
// into GMP.XML of the connector folder before the pairing page opens.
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
        wizard->SetCurrentPage(2); // Next is enabled from page 2 on
        wizard->SetCurrentPage(10);
    }
    // Types `address` and presses Next, answering a question with `answer`.
    void Confirm(const QString& address, quint8 answer = 1)
    {
        wizard->EditIPAdres->setText(address);
        dialogs.AnswerNext(answer);
        Click(wizard->BtnIleri);
    }
    QString GmpFile() const { return QDir(env.ConnectorFolder()).filePath(QStringLiteral("GMP.XML")); }
    // Line 40 of GMP.XML, the default interface's address; empty when there is no file.
    QByteArray AddressLine() const
    {
        QFile file(GmpFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll().split('\n').value(39).trimmed();
    }
};

TEST_F(NetworkPageTest, AddressIsConfirmedAndWrittenWithoutLeadingZeros)
{
    struct Case {
        const char* typed;
        const char* written;
    };
    for (const Case& c :
         {Case{"192.168.001.047", "192.168.1.47"}, Case{" 10.0.0.5\t", "10.0.0.5"}, Case{"127.0.0.1", "127.0.0.1"}}) {
        SCOPED_TRACE(c.typed);
        wizard->SetCurrentPage(10);
        dialogs.messages.clear();
        Confirm(QString::fromUtf8(c.typed));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(
            dialogs.Last(),
            (ShownMessage{"IP ADRES", "Cihazın IP adresi :", QString::fromUtf8(c.written) + " onaylıyor musunuz?", 1}));
        EXPECT_EQ(AddressLine(), QByteArray("<IP>") + c.written + "</IP>");
        EXPECT_EQ(wizard->CurrentPage(), 11);
    }
}

TEST_F(NetworkPageTest, EmptyOrMalformedAddressIsRefusedAndNothingWritten)
{
    Confirm(QString());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Hata", "IP Adresini giriniz.", "", 2}));
    for (const char* typed : {" ", "192.168.1", "192.168.1.256", "1.2.3.4.5", "10.0.0.5<", "a.b.c.d", "1..2.3",
                              "0192.168.1.1", "١٢.0.0.1"}) {
        SCOPED_TRACE(typed);
        dialogs.messages.clear();
        Confirm(QString::fromUtf8(typed));
        ASSERT_EQ(dialogs.messages.size(), 1u); // no question after the refusal
        EXPECT_EQ(dialogs.Last(), (ShownMessage{"Hata", "Geçerli bir IP adresi giriniz.", "Örnek: 192.168.1.47", 2}));
    }
    EXPECT_FALSE(QFile::exists(GmpFile()));
    EXPECT_EQ(wizard->CurrentPage(), 10);
}

TEST_F(NetworkPageTest, RefusedQuestionKeepsTheEarlierFile)
{
    Confirm("10.0.0.5");
    wizard->SetCurrentPage(10);
    Confirm("10.0.0.6", 2); // "Hayır"
    Confirm("10.0.0.7", 0); // closed with Esc
    EXPECT_EQ(AddressLine(), "<IP>10.0.0.5</IP>");
    EXPECT_EQ(wizard->CurrentPage(), 10);
}

TEST_F(NetworkPageTest, MissingConnectorFolderIsShownAndPage10Stays)
{
    ASSERT_TRUE(QDir(env.ConnectorFolder()).removeRecursively());
    Confirm("10.0.0.5");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains("Entegrasyon klasörü bulunamadı"))
        << dialogs.errors.first().toStdString();
    EXPECT_EQ(wizard->CurrentPage(), 10);
}

} // namespace
