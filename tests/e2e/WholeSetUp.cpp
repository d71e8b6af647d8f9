/*
 * Drives one whole set-up through the real start-up. Handlers for the login form and the wizard
 * are registered before start-up runs, and the wizard handler walks every page in turn. It answers
 * the message dialogs, the add-register dialog and the platform's delete box as each one appears.
 * A handler for each dialog is registered before the click that opens it, because that click
 * returns only once the dialog has closed. What the run shows is copied into the public fields,
 * which the test checks after Run returns.
 */
#include "e2e/WholeSetUp.h"

#include "e2e/StandIns.h"
#include "support/GuiDriver.h"
#include "support/Wait.h"
#include "ui/AddRegisterDialog.h"
#include "ui/LoginForm.h"
#include "ui/MessageDialog.h"
#include "ui/SetupWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

void Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

WholeSetUp::WholeSetUp(const QString& appFolder, const QString& connectorFolder)
    : m_appFolder(appFolder), m_connectorFolder(connectorFolder)
{}

void WholeSetUp::AnswerMessage(const char* button)
{
    // Records the caption and both lines into `shown` before pressing the named button, so the
    // test sees the messages in the order they appeared.
    OnWindow(m_watchers, "MessageDialog", [this, button](QWidget* dialog) {
        auto* form = static_cast<MessageDialog*>(dialog);
        shown.append(QStringList{form->windowTitle(), form->firstLine->text(), form->secondLine->text()});
        Click(Child<QPushButton>(form, button));
    });
}

void WholeSetUp::AddRegister(SetupWizard* wizard, const QString& serial)
{
    OnWindow(m_watchers, "AddRegisterDialog", [serial](QWidget* dialog) {
        auto* form = static_cast<AddRegisterDialog*>(dialog);
        TypeText(form->serialEdit, serial);
        Click(form->okButton);
    });
    Click(Child(wizard, "addButton")); // returns when the dialog has closed
}

void WholeSetUp::DeleteSelectedRegister(SetupWizard* wizard)
{
    // The delete question is the platform's standard box, answered "Evet" once it waits.
    WhenIdle([] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no modal box is active, the failure is recorded and the lambda returns without
        // pressing anything.
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    Click(Child(wizard, "deleteButton"));
}

void WholeSetUp::Drive(SetupWizard* wizard, const QString& registerAddress)
{
    const auto control = [wizard](const char* name) {
        return Child(wizard, name);
    };
    QWidget* next = control("nextButton");

    Click(control("acceptRadio"));
    Click(next);
    ASSERT_EQ(wizard->CurrentPage(), 2);
    AddRegister(wizard, "AV0000000009");
    DeleteSelectedRegister(wizard);
    AddRegister(wizard, "AV0000000001");
    AddRegister(wizard, "AV0123456789"); // the new one is the selected register
    AnswerMessage("yesButton");
    Click(next);
    ASSERT_EQ(wizard->CurrentPage(), 3);
    // Pages 3 to 9 are passed with their defaults, so each click here has to advance the page for
    // the loop to end.
    while (wizard->CurrentPage() < 10)
        Click(next);

    TypeText(control("ipAddressEdit"), registerAddress);
    AnswerMessage("yesButton");
    Click(next);
    ASSERT_EQ(wizard->CurrentPage(), 11);

    Click(control("startPairingButton")); // returns when the pairing action has ended
    QList<QComboBox*> lists;
    for (const char* name : {"employeeContributionList", "retireeContributionList", "drugPriceDifferenceList",
                             "drugList", "perfumeryList", "foodSupplementList"})
        lists << Child<QComboBox>(wizard, name);
    // Only the first and last lists and the save button are checked for being enabled.
    unlocked = lists[0]->isEnabled() && lists[5]->isEnabled() && control("saveMappingButton")->isEnabled();
    for (int i = 0; i < lists[0]->count(); ++i)
        offered << lists[0]->itemText(i);
    // Every list must offer as many entries as the first list, so each index in the mapping below
    // exists in all six lists.
    for (QComboBox* list : lists)
        EXPECT_EQ(list->count(), offered.size()) << list->objectName().toStdString();
    logLines = Child<QPlainTextEdit>(wizard, "logView")->toPlainText().split('\n');

    // "H.K.Payı" rows to the second department, "İlaç" rows to the first, İtriyat, supplements.
    const QList<int> mapping = {1, 1, 0, 0, 2, 3};
    // Indices follow the order of `offered`: with four offered departments, 2 picks the third and
    // 3 picks the fourth.
    for (int row = 0; row < 6; ++row)
        lists[row]->setCurrentIndex(mapping[row]);
    Click(control("saveMappingButton"));

    Click(next); // the switch-over
    pageAfterSwitchOver = wizard->CurrentPage();
    EXPECT_TRUE(WaitUntil([this] { return !StartedPrograms(m_connectorFolder).isEmpty(); }));
    startedBeforeSon = StartedPrograms(m_connectorFolder);
    Click(next); // "Son"
}

int WholeSetUp::Run(const QString& registerAddress)
{
    OnWindow(m_watchers, "LoginForm", [](QWidget* window) {
        auto* login = static_cast<LoginForm*>(window);
        TypeText(login->userEdit, "admin");
        TypeText(login->passwordEdit, "1234");
        Click(login->okButton);
    });
    OnWindow(m_watchers, "SetupWizard", [this, registerAddress](QWidget* window) {
        // Whatever happens in the drive, the run ends: a failed step must not leave the message loop running.
        const auto end = qScopeGuard([] { QApplication::quit(); });
        Drive(static_cast<SetupWizard*>(window), registerAddress);
    });
    // Blocks until start-up ends, after the wizard handler's guard quits the message loop, and
    // returns start-up's exit status.
    return RunStartup({}, forms, m_appFolder, run);
}
