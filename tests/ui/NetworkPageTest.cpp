#include "register/GmpConfig.h"
#include "support/Wait.h"
#include "ui/WizardFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class NetworkPageTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        ShowPage(10);
    }
    QString GmpPath() const { return QDir(env.ConnectorFolder()).filePath("GMP.XML"); }
    QByteArray Gmp() const
    {
        QFile file(GmpPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Queues input for the wizard's window, delivered in order once the event loop runs, as the window
    // system delivers it: a window that a modal dialog blocks drops it there. Each event is made when it
    // is delivered, so that it sees the pointer as the events before it left it.
    void QueueInput(std::function<QInputEvent*()> make)
    {
        QMetaObject::invokeMethod(
            wizard,
            [window = wizard->windowHandle(), make] {
                const std::unique_ptr<QInputEvent> event(make());
                QCoreApplication::sendEvent(window, event.get());
            },
            Qt::QueuedConnection);
    }
    void QueueMouse(QEvent::Type type, QWidget* target)
    {
        const QPointF at = target->mapTo(wizard, target->rect().center());
        const QPointF global = wizard->mapToGlobal(at);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QueueInput([=] { return new QMouseEvent(type, at, at, global, Qt::LeftButton, buttons, Qt::NoModifier); });
    }
    // A double click as Qt delivers one: the second press is followed by a double-click event.
    void QueueDoubleClick(QWidget* target)
    {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            QueueMouse(type, target);
    }
    void QueueKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QueueInput([=] { return new QKeyEvent(type, key, modifiers, text); });
    }
    // Answers the real message dialog with its key E ("Evet") once it is open, noting the address it asked about.
    void AnswerEvetWithKey(QObject& watchers, QStringList& asked)
    {
        OnWindow(watchers, "MessageDialog", [&asked](QWidget* dialog) {
            asked << Child<QLabel>(dialog, "secondLine")->text();
            PressKey(dialog, Qt::Key_E);
        });
    }
    QString GmpAddress() const
    {
        const QByteArray text = Gmp();
        const qsizetype start = text.indexOf("<IP>") + 4;
        return QString::fromLatin1(text.mid(start, text.indexOf("</IP>") - start));
    }

    // Types `typed` and presses "İleri", answering the address question with `answer`.
    void Confirm(const QString& typed, Answer answer = Answer::Yes)
    {
        dialogs.AnswerNext("confirmIpAddress", answer);
        Refuse(typed);
    }
    // Types `typed` and presses "İleri", where no question comes.
    void Refuse(const QString& typed)
    {
        Control<QLineEdit>("ipAddressEdit")->setText(typed);
        Click(Control("nextButton"));
    }
};

TEST_F(NetworkPageTest, ConfirmedAddressIsWrittenNormalisedAndPage11Follows)
{
    Confirm(" 192.168.001.047 ");
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"IP ADRES", "Cihazın IP adresi :", "192.168.1.47 onaylıyor musunuz?",
                                            MessageKind::Question}));
    EXPECT_EQ(wizard->CurrentPage(), 11);
    EXPECT_EQ(Gmp(), GmpConfigText("192.168.1.47"));

    Click(Control("backButton")); // back, another address: asked again and rewritten
    Confirm("10.0.0.5");
    EXPECT_EQ(wizard->CurrentPage(), 11);
    EXPECT_EQ(Gmp(), GmpConfigText("10.0.0.5"));
    EXPECT_TRUE(Gmp().contains("\t\t<IP>10.0.0.5</IP>\r\n"));
}

TEST_F(NetworkPageTest, AddressesThatAreNotAnAddressAreRefusedAndNothingIsWritten)
{
    Refuse("");
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Hata", "IP Adresini giriniz.", "", MessageKind::Notice}));
    const QString refused[] = {" ",         "192.168.1", "192.168.1.256", "192.168.1.47<",   "a.b.c.d",
                               "1.2.3.4.5", "1..2.3",    "0192.168.1.47", "192.168.1.47/24", "١٢٣.1.1.1"};
    for (const QString& typed : refused) {
        Refuse(typed);
        EXPECT_EQ(dialogs.Last(),
                  (ShownMessage{"Hata", "Geçerli bir IP adresi giriniz.", "Örnek: 192.168.1.47", MessageKind::Notice}))
            << typed.toStdString();
    }
    EXPECT_EQ(wizard->CurrentPage(), 10);
    EXPECT_FALSE(QFile::exists(GmpPath()));
    EXPECT_EQ(dialogs.Messages().size(), 11); // no question was asked
}

TEST_F(NetworkPageTest, AnsweringNoLeavesTheFileAlone)
{
    Confirm("10.0.0.5");
    const QByteArray before = Gmp();
    Click(Control("backButton"));
    Confirm("10.0.0.6", Answer::No);
    EXPECT_EQ(wizard->CurrentPage(), 10);
    Confirm("10.0.0.6", Answer::Closed); // Esc
    EXPECT_EQ(wizard->CurrentPage(), 10);
    EXPECT_EQ(Gmp(), before);
}

// A double click on "İleri" answered with one "Evet": the question is modal, so the second click of the
// pair never reaches the wizard, and the wizard moves one page, to the pairing page, not past it.
TEST_F(NetworkPageTest, DoubleClickOnNextAndOneEvetMoveOnePage)
{
    next_answers::SetScripted(false); // the real dialog, answered through its key
    Control<QLineEdit>("ipAddressEdit")->setText("10.0.0.5");
    QObject watchers;
    QStringList asked;
    AnswerEvetWithKey(watchers, asked);

    QueueDoubleClick(Control("nextButton"));
    ASSERT_TRUE(WaitUntil([&] { return !asked.isEmpty() && !VisibleWindow("MessageDialog"); }));
    ProcessEvents();
    EXPECT_EQ(wizard->CurrentPage(), 11) << "one confirmation, one page";
    EXPECT_TRUE(Control("backButton")->isVisible());
    EXPECT_EQ(asked, QStringList{"10.0.0.5 onaylıyor musunuz?"});
    EXPECT_EQ(GmpAddress(), "10.0.0.5");
}

// While the question is open the page cannot be changed: the address written is the one the "Evet"
// confirmed, and a further "İleri" does not ask about another one.
TEST_F(NetworkPageTest, AddressTypedWhileTheQuestionIsOpenIsNotTheOneWritten)
{
    next_answers::SetScripted(false);
    auto* address = Control<QLineEdit>("ipAddressEdit");
    address->setText("10.0.0.5");
    QObject watchers;
    QStringList asked;
    AnswerEvetWithKey(watchers, asked);

    QueueMouse(QEvent::MouseButtonPress, Control("nextButton"));
    QueueMouse(QEvent::MouseButtonRelease, Control("nextButton"));
    // While the question is open the user clicks into the address, changes its last digit ...
    QueueMouse(QEvent::MouseButtonPress, address);
    QueueMouse(QEvent::MouseButtonRelease, address);
    QueueKey(Qt::Key_End);
    QueueKey(Qt::Key_Backspace);
    QueueKey(Qt::Key_6, Qt::NoModifier, "6");
    QueueMouse(QEvent::MouseButtonPress, Control("nextButton")); // ... and presses "İleri" again
    QueueMouse(QEvent::MouseButtonRelease, Control("nextButton"));
    ASSERT_TRUE(WaitUntil([&] { return !asked.isEmpty() && !VisibleWindow("MessageDialog"); }));
    ProcessEvents();
    EXPECT_EQ(wizard->CurrentPage(), 11);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(GmpAddress() + " onaylıyor musunuz?", asked.last()) << "the address the \"Evet\" confirmed";
    EXPECT_EQ(GmpAddress(), "10.0.0.5");
    EXPECT_EQ(address->text(), "10.0.0.5") << "nothing reached the page while the question was open";
}

TEST_F(NetworkPageTest, MissingConnectorFolderIsShownAndThePageStays)
{
    QDir(env.ConnectorFolder()).removeRecursively();
    Confirm("10.0.0.5");
    EXPECT_EQ(wizard->CurrentPage(), 10);
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_FALSE(dialogs.Errors()[0].isEmpty());
}

TEST_F(NetworkPageTest, SwitchOverStartsTheProgramUpdatesEveryRowAndRepeatsAfterAFailure)
{
    Sql("update its set satturodeme = 0, PerTur = 5");
    ASSERT_TRUE(QFile::copy(QStringLiteral(HOST_PROGRAM_EXE), QDir(env.ConnectorFolder()).filePath("Holvar.exe")));
    const QString log = QDir(env.ConnectorFolder()).filePath("started.log");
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
    EXPECT_TRUE(WaitUntil([&] { return starts() == 1; }));

    Sql("alter table its_yedek rename to its");
    Click(Control("nextButton")); // again: started a second time, every row switched over
    EXPECT_EQ(wizard->CurrentPage(), 12);
    EXPECT_TRUE(WaitUntil([&] { return starts() == 2; }));
    QSqlQuery query(Pharmacy());
    query.exec("select count(*) from its where satturodeme <> 1 or PerTur <> 0");
    query.next();
    EXPECT_EQ(query.value(0).toInt(), 0);
    query.exec("select count(*) from its");
    query.next();
    EXPECT_GT(query.value(0).toInt(), 1);
}

} // namespace
