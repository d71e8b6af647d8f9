/*
 * Checks the wizard's navigation from the WizardFixture start state: the agreement gate of page 1,
 * the register confirmation that lets page 2 be left, instruction pages 3 to 10, the last page 12,
 * pages built only when first shown, and closing. Controls are looked up by object name through
 * Control, so a page must have been shown before its controls exist. Questions are answered by
 * script through dialogs.AnswerNext before the click that asks; the last test switches to the real
 * message dialog to check closing while a question is open.
 */
#include "ui/SetupWizard.h"

#include "app/RunContext.h"
#include "support/GuiDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "ui/MessageDialog.h"
#include "ui/WizardFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SetupWizardTest : public WizardFixture {
protected:
    QPushButton* nextButton() { return Control<QPushButton>("nextButton"); }
    QPushButton* backButton() { return Control<QPushButton>("backButton"); }
    QRadioButton* acceptRadio() { return Control<QRadioButton>("acceptRadio"); }
    QRadioButton* declineRadio() { return Control<QRadioButton>("declineRadio"); }
    QTextEdit* Agreement() { return Control<QTextEdit>("agreementText"); }
    void Next() { Click(nextButton()); }
    void Back() { Click(backButton()); }
    void Accept() { Click(acceptRadio()); }
    // From page 1 to page 2, answering the register confirmation of page 2 with "Evet".
    void GoToPage3()
    {
        Accept();
        Next();
        // The confirmation is asked inside the second Next, so its answer must be queued before
        // that click.
        dialogs.AnswerNext(1);
        Next();
        ASSERT_EQ(wizard->CurrentPage(), 3);
    }
};

TEST_F(SetupWizardTest, StartsOnTheAgreementWithNextDisabled)
{
    EXPECT_EQ(wizard->windowTitle(), "Ingenico Entegrasyon Kurulumu");
    EXPECT_EQ(wizard->size(), QSize(669, 479));
    EXPECT_EQ(wizard->CurrentPage(), 1);
    EXPECT_FALSE(backButton()->isVisible());
    EXPECT_FALSE(nextButton()->isEnabled());
    EXPECT_EQ(nextButton()->text(), "İleri");
    EXPECT_TRUE(declineRadio()->isChecked());
    EXPECT_FALSE(acceptRadio()->isChecked());
    // The time-out timer exists from the start but is not running on page 1; its interval is 60000
    // ms.
    auto* timeOut = Control<QTimer>("timeOutTimer");
    EXPECT_FALSE(timeOut->isActive());
    EXPECT_EQ(timeOut->interval(), 60000);
}

TEST_F(SetupWizardTest, PagesAreBuiltWhenFirstShown)
{
    // Before any page past 1 is shown, neither page 2's grid nor page 11's list exists.
    EXPECT_EQ(wizard->findChild<QWidget*>("registerGrid"), nullptr);
    EXPECT_EQ(wizard->findChild<QWidget*>("employeeContributionList"), nullptr);
    ShowPage(11);
    EXPECT_NE(wizard->findChild<QWidget*>("employeeContributionList"), nullptr);
    // ShowPage visits only pages 2 and 11, so a control of another page is still absent.
    EXPECT_EQ(wizard->findChild<QWidget*>("ipAddressEdit"), nullptr);
}

TEST_F(SetupWizardTest, AgreementArrivesReadOnlyAndOpensAtItsTop)
{
    QTextEdit* agreement = Agreement();
    // The agreement text may be filled in after the window shows, so the test polls for it before
    // reading the scroll bar.
    ASSERT_TRUE(WaitUntil([agreement] { return agreement->toPlainText().contains("LİSANS SÖZLEŞMESİ"); }));
    EXPECT_TRUE(agreement->isReadOnly());
    EXPECT_EQ(agreement->verticalScrollBar()->value(), 0);
    EXPECT_GT(agreement->verticalScrollBar()->maximum(), 0);
}

TEST_F(SetupWizardTest, AgreementGateFollowsTheChoice)
{
    Accept();
    EXPECT_TRUE(nextButton()->isEnabled());
    Click(declineRadio());
    EXPECT_FALSE(nextButton()->isEnabled());
    // setChecked emits no click, so Next must follow the checked state rather than clicks.
    acceptRadio()->setChecked(true); // as through the keyboard or the accessibility interface: no click
    EXPECT_TRUE(nextButton()->isEnabled());
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    EXPECT_TRUE(backButton()->isVisible());
    EXPECT_TRUE(nextButton()->isEnabled());

    Back(); // every entry to page 1 withdraws the acceptance
    EXPECT_EQ(wizard->CurrentPage(), 1);
    EXPECT_TRUE(declineRadio()->isChecked());
    EXPECT_FALSE(nextButton()->isEnabled());
    EXPECT_FALSE(backButton()->isVisible());
}

TEST_F(SetupWizardTest, RegisterConfirmationDecidesWhetherPage2IsLeft)
{
    Accept();
    Next();
    dialogs.AnswerNext(2); // "Hayır"
    // Hayır and, below, an Esc close both keep page 2; each of the three attempts still shows a
    // message.
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    dialogs.AnswerNext(0); // closed with Esc
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    dialogs.AnswerNext(1);
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 3);
    ASSERT_EQ(dialogs.Messages().size(), 3);
    // No registers exist, so the message starts with an empty serial followed by a blank.
    EXPECT_EQ(dialogs.Last(),
              (ShownMessage{"Sicil No", " seçili sicil numaralı", "yazarkasaya işlem yapılacaktır.", 1}));
}

TEST_F(SetupWizardTest, InstructionPagesMoveOneByOneBothWays)
{
    GoToPage3();
    // Pages 3 to 10 ask nothing; only page 2's confirmation needs an answer.
    for (int page = 3; page <= 9; ++page) {
        Next();
        EXPECT_EQ(wizard->CurrentPage(), page + 1);
        EXPECT_TRUE(backButton()->isVisible());
        EXPECT_EQ(nextButton()->text(), "İleri");
    }
    for (int page = 10; page > 3; --page) {
        Back();
        EXPECT_EQ(wizard->CurrentPage(), page - 1);
    }
    EXPECT_EQ(dialogs.Messages().size(), 1); // only the register confirmation asked anything
}

TEST_F(SetupWizardTest, LastPageShowsSonWithoutBackAndEndsTheProgram)
{
    // Reached directly; the last page hides Back and renames Next.
    ShowPage(12);
    EXPECT_FALSE(backButton()->isVisible());
    EXPECT_EQ(nextButton()->text(), "Son");
    EXPECT_TRUE(nextButton()->isEnabled());
    Next(); // the point-of-sale program is missing here: the wizard still ends
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Errors().isEmpty());
}

TEST_F(SetupWizardTest, ClosingOnAnyPageAsksNothing)
{
    GoToPage3();
    // Closing the window after the confirmation shows nothing more, so the message count stays at
    // the one from page 2.
    wizard->close();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(SetupWizardTest, ClosingWhileAQuestionIsOpenWaitsForTheAnswer)
{
    // The real dialog waits in a nested event loop, in which a closed window would be destroyed under
    // the handler that asked.
    InstallMessageDialog();
    // With scripting off and the real MessageDialog installed, the question opens as a window that
    // OnWindow catches.
    next_answers::SetScripted(false);
    QObject watchers;
    Accept();
    Next();
    bool stillThere = false;
    // When the question appears the wizard is closed at once; 50 ms later, still inside the
    // question's loop, the check records that the wizard object exists but is hidden, then answers
    // Evet.
    OnWindow(watchers, "MessageDialog", [&](QWidget* dialog) {
        wizard->close();
        QTimer::singleShot(50, dialog, [&, dialog] {
            stillThere = !wizard.isNull() && !wizard->isVisible();
            Child<QPushButton>(dialog, "yesButton")->click();
        });
    });
    Next(); // the register confirmation
    EXPECT_TRUE(stillThere) << "hidden, not destroyed, while the question was open";
    // After the answer is handled the wizard is deleted, which clears the QPointer.
    EXPECT_TRUE(WaitUntil([&] { return wizard.isNull(); })) << "closed once the answer was handled";
}

} // namespace
