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
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class KurulumFormTest : public WizardFixture {
protected:
    void Next() { QTest::mouseClick(wizard->BtnIleri, Qt::LeftButton); }
    void Back() { QTest::mouseClick(wizard->BtnGeri, Qt::LeftButton); }
    void Accept() { QTest::mouseClick(wizard->CBKabul, Qt::LeftButton); }
    // From page 1 to page 2, answering the register confirmation of page 2 with "Evet".
    void GoToPage3()
    {
        Accept();
        Next();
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
    EXPECT_FALSE(wizard->BtnGeri->isVisible());
    EXPECT_FALSE(wizard->BtnIleri->isEnabled());
    EXPECT_EQ(wizard->BtnIleri->text(), "İleri");
    EXPECT_TRUE(wizard->CBRed->isChecked());
    EXPECT_FALSE(wizard->CBKabul->isChecked());
    EXPECT_FALSE(wizard->Timer1->isActive());
    EXPECT_EQ(wizard->Timer1->interval(), 60000);
}

TEST_F(KurulumFormTest, AgreementArrivesReadOnlyAndOpensAtItsTop)
{
    ASSERT_TRUE(WaitUntil([this] { return wizard->cxMemo1->toPlainText().contains("LİSANS SÖZLEŞMESİ"); }));
    EXPECT_TRUE(wizard->cxMemo1->isReadOnly());
    EXPECT_EQ(wizard->cxMemo1->verticalScrollBar()->value(), 0);
    EXPECT_GT(wizard->cxMemo1->verticalScrollBar()->maximum(), 0);
}

TEST_F(KurulumFormTest, AgreementGateFollowsTheChoice)
{
    Accept();
    EXPECT_TRUE(wizard->BtnIleri->isEnabled());
    QTest::mouseClick(wizard->CBRed, Qt::LeftButton);
    EXPECT_FALSE(wizard->BtnIleri->isEnabled());
    Accept();
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    EXPECT_TRUE(wizard->BtnGeri->isVisible());
    EXPECT_TRUE(wizard->BtnIleri->isEnabled());

    Back(); // every entry to page 1 withdraws the acceptance
    EXPECT_EQ(wizard->CurrentPage(), 1);
    EXPECT_TRUE(wizard->CBRed->isChecked());
    EXPECT_FALSE(wizard->BtnIleri->isEnabled());
    EXPECT_FALSE(wizard->BtnGeri->isVisible());
}

TEST_F(KurulumFormTest, RegisterConfirmationDecidesWhetherPage2IsLeft)
{
    Accept();
    Next();
    dialogs.AnswerNext(2); // "Hayır"
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    dialogs.AnswerNext(0); // closed with Esc
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 2);
    dialogs.AnswerNext(1);
    Next();
    EXPECT_EQ(wizard->CurrentPage(), 3);
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.Last(),
              (ShownMessage{"Sicil No", " seçili sicil numaralı", "yazarkasaya işlem yapılacaktır.", 1}));
}

TEST_F(KurulumFormTest, InstructionPagesMoveOneByOneBothWays)
{
    GoToPage3();
    for (int page = 3; page <= 9; ++page) {
        Next();
        EXPECT_EQ(wizard->CurrentPage(), page + 1);
        EXPECT_TRUE(wizard->BtnGeri->isVisible());
        EXPECT_EQ(wizard->BtnIleri->text(), "İleri");
    }
    for (int page = 10; page > 3; --page) {
        Back();
        EXPECT_EQ(wizard->CurrentPage(), page - 1);
    }
    EXPECT_EQ(dialogs.messages.size(), 1); // only the register confirmation asked anything
}

TEST_F(KurulumFormTest, LastPageShowsSonWithoutBackAndEndsTheProgram)
{
    wizard->SetCurrentPage(12);
    EXPECT_FALSE(wizard->BtnGeri->isVisible());
    EXPECT_EQ(wizard->BtnIleri->text(), "Son");
    EXPECT_TRUE(wizard->BtnIleri->isEnabled());
    Next(); // the point-of-sale program is missing here: the wizard still ends
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(KurulumFormTest, ClosingOnAnyPageAsksNothing)
{
    GoToPage3();
    wizard->close();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(KurulumFormTest, ClosingWhileAQuestionIsOpenWaitsForTheAnswer)
{
    // The real dialog waits in a nested event loop, in which a closed window would be destroyed under
    // the handler that asked.
    InstallMessageDialog();
    QObject watchers;
    Accept();
    Next();
    bool stillThere = false;
    OnWindow(watchers, "MesajForm", [&](QWidget* dialog) {
        wizard->close();
        QTimer::singleShot(50, dialog, [&, dialog] {
            stillThere = !wizard.isNull() && !wizard->isVisible();
            static_cast<TMesajForm*>(dialog)->EvetBtn->click();
        });
    });
    Next(); // the register confirmation
    EXPECT_TRUE(stillThere) << "hidden, not destroyed, while the question was open";
    EXPECT_TRUE(WaitUntil([&] { return wizard.isNull(); })) << "closed once the answer was handled";
}

TEST_F(KurulumFormTest, TimeOutTimerFiresOnceAndMarksTheWaitTimedOut)
{
    wizard->Timer1->setInterval(20); // the real minute is not waited for here
    wizard->WaitState = 0;
    wizard->Timer1->start();
    QSignalSpy fired(wizard->Timer1, &QTimer::timeout);
    ASSERT_TRUE(fired.wait(5000));
    EXPECT_EQ(wizard->WaitState, 2);
    EXPECT_FALSE(wizard->Timer1->isActive());
}

} // namespace
