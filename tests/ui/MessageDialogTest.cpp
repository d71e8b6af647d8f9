/*
 * Tests the message dialog through RunContext::ShowMessageDialog, which blocks until the dialog is
 * answered and returns the answer. Each test queues its actions with WhenIdle before the blocking
 * call, so they run once the dialog is open and events are being processed. Kind 1 is a question
 * that returns 1 (Evet) or 2 (Hayır), and kind 2 is a notice that returns 3 (Tamam); Escape or the
 * close box returns 0. TheMessageDialog reads null once the dialog has been destroyed, and the
 * tests use that to tell a fresh dialog from a reused one.
 */
#include "ui/MessageDialog.h"

#include "app/RunContext.h"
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

class MessageDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        TheRunContext = &runContext;
        InstallMessageDialog();
    }
    void TearDown() override
    {
        // A dialog that is still alive when a test ends is deleted here, so the next test starts
        // without one; usually closing has already destroyed it and the pointer is null.
        if (TheMessageDialog)
            delete TheMessageDialog.data();
        TheRunContext = nullptr;
    }

    // Shows a dialog of `kind` and lets `answer` act on it once it is open; returns the result.
    quint8 Show(quint8 kind, std::function<void(MessageDialog*)> answer, const QString& line2 = "ikinci satır")
    {
        // The action must be queued before ShowMessageDialog because that call does not return
        // until the dialog is answered.
        WhenIdle([answer] {
            // A failed ASSERT only returns from this lambda, so the answer is skipped and the
            // dialog stays open.
            ASSERT_FALSE(TheMessageDialog.isNull());
            answer(TheMessageDialog);
        });
        return runContext.ShowMessageDialog("Başlık", "birinci satır", line2, kind);
    }
    // Builds an answer that presses one key, with the given modifiers, on the open dialog.
    static std::function<void(MessageDialog*)> Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return [key, modifiers](MessageDialog* form) {
            PressKey(form, key, modifiers);
        };
    }

    RunContext runContext;
};

TEST_F(MessageDialogTest, QuestionAnsweredFromTheKeyboard)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint8 result;
    } cases[] = {
        {Qt::Key_E, Qt::NoModifier, 1},      {Qt::Key_E, Qt::ShiftModifier, 1},
        {Qt::Key_H, Qt::NoModifier, 2},      {Qt::Key_H, Qt::ShiftModifier, 2},
        {Qt::Key_Escape, Qt::NoModifier, 0}, {Qt::Key_Return, Qt::NoModifier, 2}, // the focused "Hayır" takes Enter
    };
    for (const auto& [key, modifiers, result] : cases) {
        // Each case opens its own question, and the streamed key code names the case that failed.
        EXPECT_EQ(Show(1, Key(key, modifiers)), result) << "key " << key;
        // Waiting for destruction matters: a call made while a dialog is still open reuses it, so
        // the next case would not get a fresh dialog.
        EXPECT_TRUE(WaitUntil([] { return TheMessageDialog.isNull(); })); // destroyed after closing
    }
}

TEST_F(MessageDialogTest, NoticeAnsweredByEnterOrClickAndDeafToEAndH)
{
    // Return and keypad Enter both press Tamam, giving 3.
    EXPECT_EQ(Show(2, Key(Qt::Key_Return)), 3);
    EXPECT_EQ(Show(2, Key(Qt::Key_Enter)), 3);
    EXPECT_EQ(Show(2, [](MessageDialog* form) { QTest::mouseClick(form->okButton, Qt::LeftButton); }), 3);
    // On a notice, E and H change nothing and the dialog stays visible; only Escape ends it, with
    // 0.
    EXPECT_EQ(Show(2,
                   [](MessageDialog* form) {
                       PressKey(form, Qt::Key_E);
                       PressKey(form, Qt::Key_H);
                       EXPECT_TRUE(form->isVisible());
                       PressKey(form, Qt::Key_Escape);
                   }),
              0);
    EXPECT_EQ(Show(2, [](MessageDialog* form) { form->close(); }), 0); // the close box
}

TEST_F(MessageDialogTest, QuestionShowsEvetAndHayirWithFocusOnHayir)
{
    Show(1, [](MessageDialog* form) {
        EXPECT_EQ(form->windowTitle(), "Başlık");
        // Fixed layout: the two 64 x 23 buttons sit on the row y = 58, with Evet ending at x 164
        // and Hayır starting at x 172, 8 pixels apart.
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
        // Initial focus on Hayır is why Return answers 2 in the keyboard test.
        EXPECT_EQ(form->focusWidget(), form->noButton);
        // Tab moves from Evet to Hayır.
        EXPECT_EQ(form->yesButton->nextInFocusChain(), form->noButton);
        EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        form->noButton->click();
    });
}

TEST_F(MessageDialogTest, NoticeShowsTamamWithFocus)
{
    Show(2, [](MessageDialog* form) {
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
        2,
        [](MessageDialog* form) {
            // An empty second line is shown as an empty label, and the first line is unaffected.
            EXPECT_EQ(form->secondLine->text(), "");
            EXPECT_EQ(form->firstLine->text(), "birinci satır");
            form->okButton->click();
        },
        "");
}

TEST_F(MessageDialogTest, ALineWiderThanTheDialogIsCutInTheMiddleAndKeepsItsEnd)
{
    // 10000 letters between quotes make the line far wider than the label, whatever the font.
    const QString line =
        QStringLiteral("\"") + QString(10000, QLatin1Char('S')) + QStringLiteral("\" sunucusu bulunamadı.");
    WhenIdle([&line] {
        ASSERT_FALSE(TheMessageDialog.isNull());
        const QString shown = TheMessageDialog->firstLine->text();
        // The shown text must fit the label's width, measured with the label's own font.
        EXPECT_LE(TheMessageDialog->firstLine->fontMetrics().horizontalAdvance(shown),
                  TheMessageDialog->firstLine->width());
        EXPECT_TRUE(shown.startsWith(QStringLiteral("\"SSS"))) << shown.toStdString();
        // How much of the end fits depends on the font; what shows after the cut is the line's end.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        ASSERT_GE(cut, 0) << shown.toStdString();
        // Whatever follows the ellipsis (U+2026) must be an exact tail of the full line, so the
        // middle was cut and not the end.
        EXPECT_TRUE(line.endsWith(shown.mid(cut + 1))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" bulunamadı."))) << shown.toStdString();
        EXPECT_LE(TheMessageDialog->firstLine->toolTip().size(), 200); // the whole line, as far as a message keeps it
        EXPECT_TRUE(TheMessageDialog->firstLine->toolTip().endsWith(QStringLiteral("sunucusu bulunamadı.")));
        EXPECT_EQ(TheMessageDialog->secondLine->text(), "kısa satır");
        // A line that fits gets no tooltip.
        EXPECT_EQ(TheMessageDialog->secondLine->toolTip(), "");
        TheMessageDialog->okButton->click();
    });
    // Called directly rather than through Show because the title and both lines differ from Show's
    // defaults.
    runContext.ShowMessageDialog("Bağlantı", line, "kısa satır", 2);
}

TEST_F(MessageDialogTest, HintLineIsWrittenOnceAfterAHundredMilliseconds)
{
    for (const auto& [kind, hint] : {std::pair<quint8, QString>{1, " [E] Evet   [H] Hayır"}, {2, " [ENTER]Tamam"}}) {
        Show(kind, [hint](MessageDialog* form) {
            // Checked right after opening: the strip is still empty while the 100 ms single timer
            // runs.
            EXPECT_EQ(form->hintStrip->text(), ""); // nothing yet, the 100 ms have not passed
            EXPECT_TRUE(form->hintTimer->isActive());
            EXPECT_EQ(form->hintTimer->interval(), 100);
            EXPECT_TRUE(WaitUntil([form] { return !form->hintStrip->text().isEmpty(); }));
            EXPECT_EQ(form->hintStrip->text(), hint);
            // After the text appears the timer is stopped, so the hint is written only once.
            EXPECT_FALSE(form->hintTimer->isActive());
            form->close();
        });
    }
}

TEST_F(MessageDialogTest, CallWhileADialogIsOpenReusesItAndBothCallsGetTheSameResult)
{
    // 99 is not a valid answer, so an inner call that never returned would show up here.
    quint8 inner = 99;
    const quint8 outer = Show(2, [this, &inner](MessageDialog* first) {
        WhenIdle([first] {
            EXPECT_EQ(TheMessageDialog.data(), first); // the same dialog, now asking
            EXPECT_EQ(first->firstLine->text(), "ikinci soru");
            EXPECT_TRUE(first->yesButton->isVisible());
            PressKey(first, Qt::Key_E);
        });
        // This second call runs while the notice is open; it turns the same dialog into a question
        // instead of opening another one.
        inner = runContext.ShowMessageDialog("Soru", "ikinci soru", "", 1);
    });
    EXPECT_EQ(inner, 1);
    // Pressing E answers both calls with 1, and RunContext keeps that value in DialogResult.
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(runContext.DialogResult, 1);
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
    // The message is shown only once the modal dialog is in force, so it really opens under the
    // modality.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == modal; }));
    const quint8 result = Show(2, [](MessageDialog* form) {
        const QPointer<MessageDialog> dialog(form);
        // A click sent through the window system is lost until the native window is exposed.
        ASSERT_TRUE(WaitUntil([form] { return form->windowHandle() && form->windowHandle()->isExposed(); }));
        // Should the click be swallowed, the dialog is closed later so that the test ends.
        QTimer::singleShot(1000, qApp, [dialog] {
            if (dialog)
                dialog->close();
        });
        // The centre of okButton is mapped into dialog coordinates, because the click is delivered
        // to the dialog's window.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          form->okButton->mapTo(form, form->okButton->rect().center()));
    });
    // A result of 3 proves the click reached Tamam; a swallowed click ends with the fallback close
    // and 0.
    EXPECT_EQ(result, 3);
}

} // namespace
