#include "ui/MessageDialog.h"

#include "support/GuiDriver.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The open message dialog, or none.
MessageDialog* OpenDialog()
{
    return qobject_cast<MessageDialog*>(VisibleWindow("MessageDialog"));
}

class MessageDialogTest : public testing::Test {
protected:
    // Shows a message of `kind` and lets `answer` act on its dialog once it is open; returns the answer.
    static Answer Show(MessageKind kind, std::function<void(MessageDialog*)> answer,
                       const QString& line2 = "ikinci satır")
    {
        WhenIdle([answer] {
            MessageDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
        });
        return ShowMessage({"message", "Başlık", "birinci satır", line2, kind});
    }
    static std::function<void(MessageDialog*)> Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return [key, modifiers](MessageDialog* form) {
            PressKey(form, key, modifiers);
        };
    }
};

TEST_F(MessageDialogTest, QuestionAnsweredFromTheKeyboard)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        Answer answer;
    } cases[] = {
        {Qt::Key_E, Qt::NoModifier, Answer::Yes},
        {Qt::Key_E, Qt::ShiftModifier, Answer::Yes},
        {Qt::Key_H, Qt::NoModifier, Answer::No},
        {Qt::Key_H, Qt::ShiftModifier, Answer::No},
        {Qt::Key_Escape, Qt::NoModifier, Answer::Closed},
        {Qt::Key_Return, Qt::NoModifier, Answer::No}, // the focused "Hayır" takes Enter
    };
    for (const auto& [key, modifiers, answer] : cases) {
        EXPECT_EQ(Show(MessageKind::Question, Key(key, modifiers)), answer) << "key " << key;
        EXPECT_EQ(OpenDialog(), nullptr); // gone once answered
    }
}

TEST_F(MessageDialogTest, NoticeAnsweredByEnterOrClickAndDeafToEAndH)
{
    const MessageKind notice = MessageKind::Notice;
    EXPECT_EQ(Show(notice, Key(Qt::Key_Return)), Answer::Ok);
    EXPECT_EQ(Show(notice, Key(Qt::Key_Enter)), Answer::Ok);
    EXPECT_EQ(Show(notice, [](MessageDialog* form) { QTest::mouseClick(form->okButton, Qt::LeftButton); }), Answer::Ok);
    EXPECT_EQ(Show(notice,
                   [](MessageDialog* form) {
                       PressKey(form, Qt::Key_E);
                       PressKey(form, Qt::Key_H);
                       EXPECT_TRUE(form->isVisible());
                       PressKey(form, Qt::Key_Escape);
                   }),
              Answer::Closed);
    EXPECT_EQ(Show(notice, [](MessageDialog* form) { form->close(); }), Answer::Closed); // the close box
}

TEST_F(MessageDialogTest, QuestionShowsEvetAndHayirWithFocusOnHayir)
{
    Show(MessageKind::Question, [](MessageDialog* form) {
        EXPECT_EQ(form->windowTitle(), "Başlık");
        EXPECT_EQ(form->size(), QSize(325, 109));
        EXPECT_EQ(form->firstLine->text(), "birinci satır");
        EXPECT_EQ(form->secondLine->text(), "ikinci satır");
        EXPECT_EQ(form->firstLine->geometry(), QRect(31, 11, 289, 13));
        EXPECT_TRUE(form->firstLine->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(form->yesButton->isVisible());
        EXPECT_TRUE(form->noButton->isVisible());
        EXPECT_FALSE(form->okButton->isVisible());
        EXPECT_EQ(form->yesButton->geometry(), QRect(100, 58, 64, 23));
        EXPECT_EQ(form->noButton->geometry(), QRect(172, 58, 64, 23));
        EXPECT_EQ(form->focusWidget(), form->noButton);
        EXPECT_EQ(form->yesButton->nextInFocusChain(), form->noButton);
        EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
        form->noButton->click();
    });
}

TEST_F(MessageDialogTest, NoticeShowsTamamWithFocus)
{
    Show(MessageKind::Notice, [](MessageDialog* form) {
        EXPECT_FALSE(form->yesButton->isVisible());
        EXPECT_FALSE(form->noButton->isVisible());
        EXPECT_TRUE(form->okButton->isVisible());
        EXPECT_EQ(form->okButton->geometry(), QRect(132, 58, 64, 23));
        EXPECT_EQ(form->focusWidget(), form->okButton);
        EXPECT_EQ(form->okButton->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(form->yesButton->focusPolicy() & Qt::TabFocus, 0); // never put into the tab order
        form->okButton->click();
    });
}

TEST_F(MessageDialogTest, EmptySecondLineLeavesTheSecondLabelBlank)
{
    Show(
        MessageKind::Notice,
        [](MessageDialog* form) {
            EXPECT_EQ(form->secondLine->text(), "");
            EXPECT_EQ(form->firstLine->text(), "birinci satır");
            form->okButton->click();
        },
        "");
}

TEST_F(MessageDialogTest, ALineWiderThanTheDialogIsCutInTheMiddleAndKeepsItsEnd)
{
    const QString line =
        QStringLiteral("\"") + QString(10000, QLatin1Char('S')) + QStringLiteral("\" sunucusu bulunamadı.");
    WhenIdle([&line] {
        MessageDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        const QString shown = dialog->firstLine->text();
        EXPECT_LE(dialog->firstLine->fontMetrics().horizontalAdvance(shown), dialog->firstLine->width());
        EXPECT_TRUE(shown.startsWith(QStringLiteral("\"SSS"))) << shown.toStdString();
        // How much of the end fits depends on the font; what shows after the cut is the line's end.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        ASSERT_GE(cut, 0) << shown.toStdString();
        EXPECT_TRUE(line.endsWith(shown.mid(cut + 1))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" bulunamadı."))) << shown.toStdString();
        EXPECT_LE(dialog->firstLine->toolTip().size(), 200); // the whole line, as far as a message keeps it
        EXPECT_TRUE(dialog->firstLine->toolTip().endsWith(QStringLiteral("sunucusu bulunamadı.")));
        EXPECT_EQ(dialog->secondLine->text(), "kısa satır");
        EXPECT_EQ(dialog->secondLine->toolTip(), "");
        dialog->okButton->click();
    });
    ShowMessage(Notice("longLine", "Bağlantı", line, "kısa satır"));
}

TEST_F(MessageDialogTest, HintLineIsWrittenOnceAfterAHundredMilliseconds)
{
    for (const auto& [kind, hint] : {std::pair<MessageKind, QString>{MessageKind::Question, " [E] Evet   [H] Hayır"},
                                     {MessageKind::Notice, " [ENTER]Tamam"}}) {
        Show(kind, [hint](MessageDialog* form) {
            EXPECT_EQ(form->hintStrip->text(), ""); // nothing yet, the 100 ms have not passed
            EXPECT_TRUE(form->hintTimer->isActive());
            EXPECT_EQ(form->hintTimer->interval(), 100);
            EXPECT_TRUE(WaitUntil([form] { return !form->hintStrip->text().isEmpty(); }));
            EXPECT_EQ(form->hintStrip->text(), hint);
            EXPECT_FALSE(form->hintTimer->isActive());
            form->close();
        });
    }
}

// One message at a time: while a question is open the program's other windows get no input, so no
// handler there can ask another one.
TEST_F(MessageDialogTest, OpenDialogBlocksTheOtherWindows)
{
    QWidget other;
    auto* button = new QPushButton("İleri", &other);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const Answer answer = Show(MessageKind::Question, [&](MessageDialog* form) {
        EXPECT_EQ(QApplication::activeModalWidget(), form);
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
        EXPECT_EQ(clicks, 0);
        PressKey(form, Qt::Key_E);
    });
    EXPECT_EQ(answer, Answer::Yes);
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    EXPECT_EQ(clicks, 1); // usable again once the question is answered
}

TEST_F(MessageDialogTest, MessageFromAModalDialogCanBeAnswered)
{
    // The add-register dialog is modal to the wizard; its messages must not be blocked by it. The click
    // goes through the window system, where a blocked window never gets it.
    QWidget wizard;
    wizard.show();
    auto* modal = new QDialog(&wizard);
    modal->setWindowModality(Qt::WindowModal);
    modal->show();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == modal; }));
    const Answer answer = Show(MessageKind::Notice, [](MessageDialog* form) {
        const QPointer<MessageDialog> dialog(form);
        ASSERT_TRUE(WaitUntil([form] { return form->windowHandle() && form->windowHandle()->isExposed(); }));
        // Should the click be swallowed, the dialog is closed later so that the test ends.
        QTimer::singleShot(1000, qApp, [dialog] {
            if (dialog)
                dialog->close();
        });
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          form->okButton->mapTo(form, form->okButton->rect().center()));
    });
    EXPECT_EQ(answer, Answer::Ok);
}

} // namespace
