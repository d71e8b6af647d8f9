/*
 * Walks start-up's real forms as a user would, from the connection settings form through the login
 * to the wizard's last page, taking every choice from a WizardChoices. Handlers keyed by window
 * name are registered on a local watcher object before start-up runs. The wizard handler registers
 * further handlers, for the add-register dialog and for each message, just before the click that
 * brings that window up. The handlers capture locals by reference, which holds because start-up
 * runs to its end inside WalkWizard.
 */
#include "e2e/WizardWalk.h"

#include "app/Startup.h"
#include "support/GuiDriver.h"
#include "ui/AddRegisterDialog.h"
#include "ui/ApplicationForms.h"
#include "ui/ConnectionSettingsForm.h"
#include "ui/LoginForm.h"
#include "ui/MessageDialog.h"
#include "ui/SetupWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

void Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clears the field first, so a value the form filled in is replaced rather than appended to.
void Retype(QLineEdit* field, const QString& text)
{
    field->clear();
    TypeText(field, text);
}

// The settings form as the user fills it: the kind, then its values, a test where there is one, "Kaydet".
void FillSettingsForm(ConnectionSettingsForm* form, const ConnectionChoice& choice)
{
    // The main computer and terminal cases finish inside the switch, while the manual case breaks
    // out to the steps below it.
    switch (choice.kind) {
    case SetupKind::MainComputer:
        form->mainComputerRadio->click();
        Click(form->proceedButton); // "Kaydet"
        return;
    case SetupKind::Terminal:
        form->terminalRadio->click();
        Click(form->proceedButton); // "Devam": the network search, then the name
        // The main computer's name goes into the combo's edit text whether or not the network
        // search listed it.
        form->mainComputerCombo->setEditText(choice.mainComputer);
        Click(form->proceedButton); // "Kaydet"
        return;
    case SetupKind::Manual:
        break;
    }
    form->manualRadio->click();
    Click(form->proceedButton); // "Ayrıntılar"
    form->computerKindCombo->setCurrentIndex(choice.manualComputerKind);
    Retype(form->serverEdit, choice.manualValues.server);
    Retype(form->databaseEdit, choice.manualValues.database);
    Retype(form->userEdit, choice.manualValues.user);
    Retype(form->passwordEdit, choice.manualValues.password);
    Click(form->testButton);
    Click(form->proceedButton); // "Kaydet"
}

} // namespace

int WalkWizard(const WizardChoices& choices, RunObjects& run, ApplicationForms& forms, const QString& appFolder,
               QStringList* shown)
{
    QObject watchers;
    // Each call registers a message handler, so it is made right before the click that shows the
    // message.
    const auto answerYes = [&watchers, shown] {
        OnWindow(watchers, "MessageDialog", [shown](QWidget* dialog) {
            auto* form = static_cast<MessageDialog*>(dialog);
            *shown << form->windowTitle() + " | " + form->firstLine->text() + " | " + form->secondLine->text();
            // A question is answered with its visible yes button, and a notice, whose yes button
            // is hidden, is answered with OK.
            Click(form->yesButton->isVisible() ? form->yesButton : form->okButton);
        });
    };
    OnWindow(watchers, "ConnectionSettingsForm", [&choices](QWidget* window) {
        FillSettingsForm(static_cast<ConnectionSettingsForm*>(window), choices.connection);
    });
    OnWindow(watchers, "LoginForm", [&choices](QWidget* window) {
        auto* login = static_cast<LoginForm*>(window);
        TypeText(login->userEdit, choices.administrator);
        TypeText(login->passwordEdit, choices.password);
        Click(login->okButton);
    });
    OnWindow(watchers, "SetupWizard", [&](QWidget* window) {
        auto* wizard = static_cast<SetupWizard*>(window);
        const auto end = qScopeGuard([] { QApplication::quit(); }); // a failed step must not leave it running
        QWidget* next = Child(wizard, "nextButton");
        Click(Child(wizard, "acceptRadio"));
        Click(next);
        OnWindow(watchers, "AddRegisterDialog", [&choices](QWidget* dialog) {
            auto* form = static_cast<AddRegisterDialog*>(dialog);
            TypeText(form->serialEdit, choices.serialNumber);
            Click(form->okButton);
        });
        Click(Child(wizard, "addButton"));
        answerYes();
        Click(next); // the register confirmed
        while (wizard->CurrentPage() < 10)
            Click(next);
        TypeText(Child(wizard, "ipAddressEdit"), choices.address);
        answerYes();
        Click(next); // the address confirmed, GMP.XML written
        Click(Child(wizard, "startPairingButton"));
        const char* const lists[] = {"employeeContributionList",
                                     "retireeContributionList",
                                     "drugPriceDifferenceList",
                                     "drugList",
                                     "perfumeryList",
                                     "foodSupplementList"};
        for (int category = 0; category < 6; ++category) {
            auto* list = Child<QComboBox>(wizard, lists[category]);
            // The match must be exact: a name that no entry has gives index -1, which leaves the
            // list with no current entry.
            list->setCurrentIndex(list->findText(choices.departments[category], Qt::MatchExactly));
        }
        Click(Child(wizard, "saveMappingButton"));
        Click(next); // the switch-over
        Click(next); // "Son"
    });
    return RunStartup({}, forms, appFolder, run);
}
