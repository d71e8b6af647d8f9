/*
 * Tests the pages and navigation of the Ingenico setup wizard. This covers the agreement page that
 * gates the Next button, the register confirmation on leaving page 2, instruction pages 3 to 10,
 * the last page, and closing. Controls are found by object name through Control<T>, since a page's
 * widgets exist only after it is first shown. Questions are answered by ScriptedDialogs, where
 * AnswerNext sets the result of the next message. One test instead lets the real message dialog
 * appear, to check closing while it waits.
 */
#include "app/NortalisUnit.h"
#include "support/GuiDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "ui/KurulumFormUnit.h"
#include "ui/MesajFormUnit.h"
#include "ui/WizardFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class KurulumFormTest : public WizardFixture {
protected:
    QPushButton* BtnIleri() { return Control<QPushButton>("BtnIleri"); }
    QPushButton* BtnGeri() { return Control<QPushButton>("BtnGeri"); }
    QRadioButton* CBKabul() { return Control<QRadioButton>("CBKabul"); }
    QRadioButton* CBRed() { return Control<QRadioButton>("CBRed"); }
    // cxMemo1 is the object name of the agreement text box.
    QTextEdit* Agreement() { return Control<QTextEdit>("cxMemo1"); }
    void Next() { Click(BtnIleri()); }
    void Back() { Click(BtnGeri()); }
    void Accept() { Click(CBKabul()); }
    // From page 1 to page 2, answering the register confirmation of page 2 with "Evet".
    void GoToPage3()
    {
        Accept();
        Next();
        // 1 answers the confirmation with "Evet"; any other answer keeps the wizard on page 2, as
        // the confirmation test shows.
        dialogs.AnswerNext(1);
        Next();
        ASSERT_EQ(wizard->CurrentPage(), 3);
    }
};

TEST_F(KurulumFormTest, StartsOnTheAgreementWithNextDisabled)
{
    EXPECT_EQ(wizard->windowTitle(), "Ingenico Entegrasyon Kurulumu");
    EXPECT_EQ(wizard->size(), QSize(669, 479));
    EXPECT_EQ(wizard->CurrentPage(), 1);
    EXPECT_FALSE(BtnGeri()->isVisible());
    EXPECT_FALSE(BtnIleri()->isEnabled());
    EXPECT_EQ(BtnIleri()->text(), "İleri");
    // The rejection button starts checked, so Next starts disabled.
    EXPECT_TRUE(CBRed()->isChecked());
    EXPECT_FALSE(CBKabul()->isChecked());
    auto* timer1 = Control<QTimer>("Timer1");
    EXPECT_FALSE(timer1->isActive());
    // Timer1 has a 60000 ms interval but is not running while page 1 is shown.
    EXPECT_EQ(timer1->interval(), 60000);
}

TEST_F(KurulumFormTest, PagesAreBuiltWhenFirstShown)
{
    // Neither the page-2 grid nor the page-11 lists exist before their pages are shown.
    EXPECT_EQ(wizard->findChild<QWidget*>("DBGridEh1"), nullptr);
    EXPECT_EQ(wizard->findChild<QWidget*>("CBKsm1"), nullptr);
    ShowPage(11);
    EXPECT_NE(wizard->findChild<QWidget*>("CBKsm1"), nullptr);
    // Showing page 11 builds only that page; EditIPAdres, which lives on another page, still does
    // not exist.
    EXPECT_EQ(wizard->findChild<QWidget*>("EditIPAdres"), nullptr);
}

TEST_F(KurulumFormTest, AgreementArrivesReadOnlyAndOpensAtItsTop)
{
    QTextEdit* agreement = Agreement();
    // The agreement text arrives after the form appears, so the test waits for its heading instead
    // of reading it at once.
    ASSERT_TRUE(WaitUntil([agreement] { return agreement->toPlainText().contains("LİSANS SÖZLEŞMESİ"); }));
    EXPECT_TRUE(agreement->isReadOnly());
    EXPECT_EQ(agreement->verticalScrollBar()->value(), 0);
    // A positive maximum proves the text is longer than the box, so a value of 0 really means the
    // top.
    EXPECT_GT(agreement->verticalScrollBar()->maximum(), 0);
}

TEST_F(KurulumFormTest, AgreementGateFollowsTheChoice)
{
    Accept();
    EXPECT_TRUE(BtnIleri()->isEnabled());
    Click(CBRed());
    EXPECT_FALSE(BtnIleri()->isEnabled());
    // setChecked changes the state without a click, so the gate must follow the button's state
    // rather than its clicks.
    CBKabul()->setChecked(true); // as through the keyboard or the accessibility interface: no click
    EXPECT_TRUE(BtnIleri()->isEnabled());
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    EXPECT_TRUE(BtnGeri()->isVisible());
    EXPECT_TRUE(BtnIleri()->isEnabled());

    // Going back rechecks CBRed and disables Next again.
    Back(); // every entry to page 1 withdraws the acceptance
    EXPECT_EQ(wizard->CurrentPage(), 1);
    EXPECT_TRUE(CBRed()->isChecked());
    EXPECT_FALSE(BtnIleri()->isEnabled());
    EXPECT_FALSE(BtnGeri()->isVisible());
}

TEST_F(KurulumFormTest, RegisterConfirmationDecidesWhetherPage2IsLeft)
{
    Accept();
    Next();
    dialogs.AnswerNext(2); // "Hayır"
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    // 0 is the result of closing the dialog with Esc; like 2, it keeps page 2.
    dialogs.AnswerNext(0); // closed with Esc
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    dialogs.AnswerNext(1);
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 3);
    // One confirmation was shown per Next, three in all; the last is a question of kind 1 with its
    // two lines.
    ASSERT_EQ(dialogs.Messages().size(), 3);
    EXPECT_EQ(dialogs.Last(),
              (ShownMessage{"Sicil No", " seçili sicil numaralı", "yazarkasaya işlem yapılacaktır.", 1}));
}

TEST_F(KurulumFormTest, InstructionPagesMoveOneByOneBothWays)
{
    GoToPage3();
    // Pages 3 to 9 each lead to the next, ending on page 10, and none of them asks anything.
    for (int page = 3; page <= 9; ++page) {
        Next();
        EXPECT_EQ(wizard->CurrentPage(), page + 1);
        EXPECT_TRUE(BtnGeri()->isVisible());
        EXPECT_EQ(BtnIleri()->text(), "İleri");
    }
    for (int page = 10; page > 3; --page) {
        Back();
        EXPECT_EQ(wizard->CurrentPage(), page - 1);
    }
    EXPECT_EQ(dialogs.Messages().size(), 1); // only the register confirmation asked anything
}

TEST_F(KurulumFormTest, LastPageShowsSonWithoutBackAndEndsTheProgram)
{
    // ShowPage jumps straight to page 12 without passing the earlier pages.
    ShowPage(12);
    EXPECT_FALSE(BtnGeri()->isVisible());
    EXPECT_EQ(BtnIleri()->text(), "Son");
    EXPECT_TRUE(BtnIleri()->isEnabled());
    // The "Son" button ends the wizard even when the program it would start cannot be found, with
    // neither message nor error.
    Next(); // the point-of-sale program is missing here: the wizard still ends
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Errors().isEmpty());
}

TEST_F(KurulumFormTest, ClosingOnAnyPageAsksNothing)
{
    GoToPage3();
    // Closing asks nothing; the single message counted is page 2's confirmation.
    wizard->close();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(KurulumFormTest, ClosingWhileAQuestionIsOpenWaitsForTheAnswer)
{
    // The real dialog waits in a nested event loop, in which a closed window would be destroyed under
    // the handler that asked.
    InstallMessageDialog();
    // Turns scripted answers off so the real MesajForm appears and has to be answered through its
    // button.
    next_answers::SetScripted(false);
    QObject watchers;
    Accept();
    Next();
    bool stillThere = false;
    // The callback runs when a window named MesajForm appears, while Next is still waiting inside
    // the dialog.
    OnWindow(watchers, "MesajForm", [&](QWidget* dialog) {
        wizard->close();
        // With the dialog as the timer's context, the timer is dropped if the dialog is gone.
        // After 50 ms it records the wizard's state and then clicks Evet.
        QTimer::singleShot(50, dialog, [&, dialog] {
            stillThere = !wizard.isNull() && !wizard->isVisible();
            Child<QPushButton>(dialog, "EvetBtn")->click();
        });
    });
    Next(); // the register confirmation
    EXPECT_TRUE(stillThere) << "hidden, not destroyed, while the question was open";
    // wizard turns null once the put-off close has deleted the window.
    EXPECT_TRUE(WaitUntil([&] { return wizard.isNull(); })) << "closed once the answer was handled";
}

} // namespace
