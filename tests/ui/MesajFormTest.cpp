/*
 * Tests TMesajForm, the dialog that TVessa::ShowMessageDialog opens with a title, two lines and a
 * kind. Kind 1 asks with Evet and Hayır; kind 2 informs with Tamam. ShowMessageDialog blocks until
 * the dialog closes and returns 1 for Evet, 2 for Hayır, 3 for Tamam, and 0 for Esc or the close
 * box. The global MesajForm points to the open dialog and turns null once it is destroyed; tests
 * act on it from a WhenIdle callback queued before the blocking call. A second call made while a
 * dialog is open reuses it, and both callers get the same result.
 */
#include "app/NortalisUnit.h"
#include "support/GuiDriver.h"
#include "support/Wait.h"
#include "ui/MesajFormUnit.h"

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

class MesajFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Points the global Vessa at this test's object for the length of the test.
        Vessa = &vessa;
        InstallMessageDialog();
    }
    void TearDown() override
    {
        // A dialog left open by a failed test is deleted so that it cannot be answered by the next
        // test.
        if (MesajForm)
            delete MesajForm.data();
        Vessa = nullptr;
    }

    // Shows a dialog of `kind` and lets `answer` act on it once it is open; returns the result.
    quint8 Show(quint8 kind, std::function<void(TMesajForm*)> answer, const QString& line2 = "ikinci satır")
    {
        // Queued before ShowMessageDialog, which blocks; the callback runs inside the dialog's
        // event loop and must close the dialog, or the call never returns.
        WhenIdle([answer] {
            ASSERT_FALSE(MesajForm.isNull());
            answer(MesajForm);
        });
        // line2 defaults to a non-empty text; the empty-line test passes "".
        return vessa.ShowMessageDialog("Başlık", "birinci satır", line2, kind);
    }
    static std::function<void(TMesajForm*)> Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Captures key and modifiers by value because the callback runs after Key has returned.
        return [key, modifiers](TMesajForm* form) {
            PressKey(form, key, modifiers);
        };
    }

    TVessa vessa;
};

TEST_F(MesajFormTest, QuestionAnsweredFromTheKeyboard)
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
        EXPECT_EQ(Show(1, Key(key, modifiers)), result) << "key " << key;
        // The dialog deletes itself after closing, so MesajForm turns null before the next case.
        EXPECT_TRUE(WaitUntil([] { return MesajForm.isNull(); })); // destroyed after closing
    }
}

TEST_F(MesajFormTest, NoticeAnsweredByEnterOrClickAndDeafToEAndH)
{
    EXPECT_EQ(Show(2, Key(Qt::Key_Return)), 3);
    EXPECT_EQ(Show(2, Key(Qt::Key_Enter)), 3);
    EXPECT_EQ(Show(2, [](TMesajForm* form) { QTest::mouseClick(form->TamamBtn, Qt::LeftButton); }), 3);
    // E and H do nothing on a notice; the dialog stays open until Esc returns 0.
    EXPECT_EQ(Show(2,
                   [](TMesajForm* form) {
                       PressKey(form, Qt::Key_E);
                       PressKey(form, Qt::Key_H);
                       EXPECT_TRUE(form->isVisible());
                       PressKey(form, Qt::Key_Escape);
                   }),
              0);
    EXPECT_EQ(Show(2, [](TMesajForm* form) { form->close(); }), 0); // the close box
}

TEST_F(MesajFormTest, QuestionShowsEvetAndHayirWithFocusOnHayir)
{
    Show(1, [](TMesajForm* form) {
        EXPECT_EQ(form->windowTitle(), "Başlık");
        EXPECT_EQ(form->size(), QSize(325, 109));
        EXPECT_EQ(form->Label1->text(), "birinci satır");
        EXPECT_EQ(form->Label2->text(), "ikinci satır");
        // Label1 sits at x 31 with a width of 289 and is centred horizontally.
        EXPECT_EQ(form->Label1->geometry(), QRect(31, 11, 289, 13));
        EXPECT_TRUE(form->Label1->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(form->EvetBtn->isVisible());
        EXPECT_TRUE(form->HayirBtn->isVisible());
        EXPECT_FALSE(form->TamamBtn->isVisible());
        // Evet sits at x 100 and Hayır at x 172, each 64 wide with 8 between them; the notice's
        // Tamam sits at x 132, between the two.
        EXPECT_EQ(form->EvetBtn->geometry(), QRect(100, 58, 64, 23));
        EXPECT_EQ(form->HayirBtn->geometry(), QRect(172, 58, 64, 23));
        // Hayır holds the focus, so a bare Enter answers no.
        EXPECT_EQ(form->focusWidget(), form->HayirBtn);
        EXPECT_EQ(form->EvetBtn->nextInFocusChain(), form->HayirBtn);
        // Stays on top, so the dialog is not hidden behind the window that asked.
        EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        form->HayirBtn->click();
    });
}

TEST_F(MesajFormTest, NoticeShowsTamamWithFocus)
{
    Show(2, [](TMesajForm* form) {
        EXPECT_FALSE(form->EvetBtn->isVisible());
        EXPECT_FALSE(form->HayirBtn->isVisible());
        EXPECT_TRUE(form->TamamBtn->isVisible());
        EXPECT_EQ(form->TamamBtn->geometry(), QRect(132, 58, 64, 23));
        EXPECT_EQ(form->focusWidget(), form->TamamBtn);
        EXPECT_EQ(form->TamamBtn->focusPolicy(), Qt::StrongFocus);
        // Tamam alone has StrongFocus; Evet takes no tab focus at all.
        EXPECT_EQ(form->EvetBtn->focusPolicy() & Qt::TabFocus, 0); // never put into the tab order
        form->TamamBtn->click();
    });
}

TEST_F(MesajFormTest, EmptySecondLineLeavesTheSecondLabelBlank)
{
    Show(
        2,
        [](TMesajForm* form) {
            EXPECT_EQ(form->Label2->text(), "");
            EXPECT_EQ(form->Label1->text(), "birinci satır");
            form->TamamBtn->click();
        },
        "");
}

TEST_F(MesajFormTest, ALineWiderThanTheDialogIsCutInTheMiddleAndKeepsItsEnd)
{
    // 10000 S characters between quotes make the line far wider than Label1.
    const QString line =
        QStringLiteral("\"") + QString(10000, QLatin1Char('S')) + QStringLiteral("\" sunucusu bulunamadı.");
    WhenIdle([&line] {
        ASSERT_FALSE(MesajForm.isNull());
        const QString shown = MesajForm->Label1->text();
        // The shown text must fit the label's width in the label's own font.
        EXPECT_LE(MesajForm->Label1->fontMetrics().horizontalAdvance(shown), MesajForm->Label1->width());
        EXPECT_TRUE(shown.startsWith(QStringLiteral("\"SSS"))) << shown.toStdString();
        // How much of the end fits depends on the font; what shows after the cut is the line's end.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        ASSERT_GE(cut, 0) << shown.toStdString();
        EXPECT_TRUE(line.endsWith(shown.mid(cut + 1))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" bulunamadı."))) << shown.toStdString();
        // The tooltip keeps the line as a message holds it, at most 200 characters, and still ends
        // with the line's end.
        EXPECT_LE(MesajForm->Label1->toolTip().size(), 200); // the whole line, as far as a message keeps it
        EXPECT_TRUE(MesajForm->Label1->toolTip().endsWith(QStringLiteral("sunucusu bulunamadı.")));
        EXPECT_EQ(MesajForm->Label2->text(), "kısa satır");
        // A line that fits is shown whole and gets no tooltip.
        EXPECT_EQ(MesajForm->Label2->toolTip(), "");
        MesajForm->TamamBtn->click();
    });
    vessa.ShowMessageDialog("Bağlantı", line, "kısa satır", 2);
}

TEST_F(MesajFormTest, HintLineIsWrittenOnceAfterAHundredMilliseconds)
{
    for (const auto& [kind, hint] : {std::pair<quint8, QString>{1, " [E] Evet   [H] Hayır"}, {2, " [ENTER]Tamam"}}) {
        Show(kind, [hint](TMesajForm* form) {
            // MenuBar is read right after the dialog opens, before Timer1's 100 ms have passed.
            EXPECT_EQ(form->MenuBar->text(), ""); // nothing yet, the 100 ms have not passed
            EXPECT_TRUE(form->Timer1->isActive());
            EXPECT_EQ(form->Timer1->interval(), 100);
            EXPECT_TRUE(WaitUntil([form] { return !form->MenuBar->text().isEmpty(); }));
            EXPECT_EQ(form->MenuBar->text(), hint);
            // The timer is stopped once the hint is written, so the hint is set only once.
            EXPECT_FALSE(form->Timer1->isActive());
            form->close();
        });
    }
}

TEST_F(MesajFormTest, CallWhileADialogIsOpenReusesItAndBothCallsGetTheSameResult)
{
    quint8 inner = 99;
    // Inside the first dialog's loop, a second call is made; it reuses the open dialog, now as a
    // question.
    const quint8 outer = Show(2, [this, &inner](TMesajForm* first) {
        WhenIdle([first] {
            EXPECT_EQ(MesajForm.data(), first); // the same dialog, now asking
            EXPECT_EQ(first->Label1->text(), "ikinci soru");
            EXPECT_TRUE(first->EvetBtn->isVisible());
            PressKey(first, Qt::Key_E);
        });
        inner = vessa.ShowMessageDialog("Soru", "ikinci soru", "", 1);
    });
    // Both the inner and the outer call return the one answer, 1 for E, and DialogResult keeps it.
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(vessa.DialogResult, 1);
}

TEST_F(MesajFormTest, MessageFromAModalDialogCanBeAnswered)
{
    // The add-register dialog is modal to the wizard; its messages must not be blocked by it. The click
    // goes through the window system, where a blocked window never gets it.
    QWidget wizard;
    wizard.show();
    auto* modal = new QDialog(&wizard);
    // Window modality blocks input to the wizard while the modal dialog is open.
    modal->setWindowModality(Qt::WindowModal);
    modal->show();
    // Waits until the modal dialog is the active modal widget, so the message opens on top of it.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == modal; }));
    const quint8 result = Show(2, [](TMesajForm* form) {
        const QPointer<TMesajForm> dialog(form);
        // The click is delivered to the native window, so that window must be exposed first.
        ASSERT_TRUE(WaitUntil([form] { return form->windowHandle() && form->windowHandle()->isExposed(); }));
        // Should the click be swallowed, the dialog is closed later so that the test ends.
        QTimer::singleShot(1000, qApp, [dialog] {
            if (dialog)
                dialog->close();
        });
        // The click goes through the dialog's QWindow at Tamam's centre, mapped into the form's
        // coordinates.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          form->TamamBtn->mapTo(form, form->TamamBtn->rect().center()));
    });
    // A result of 3 proves the click reached Tamam despite the modal dialog.
    EXPECT_EQ(result, 3);
}

} // namespace
