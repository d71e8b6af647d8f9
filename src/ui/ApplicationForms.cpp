/*
 * Prepares the application object and provides the real start-up forms. The wizard is created once
 * and is held in a QPointer, which empties when the wizard is destroyed. The settings and login
 * forms are local objects run through Run. RunWizard opens the wizard and then enters the event
 * loop.
 */
#include "ui/ApplicationForms.h"

#include "db/DatabaseStore.h"
#include "ui/AccessibleComboBox.h"
#include "ui/ConnectionSettingsForm.h"
#include "ui/Fonts.h"
#include "ui/LoginForm.h"
#include "ui/MessageDialog.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTranslation.h"
#include "ui/SetupWizard.h"

#include <QApplication>

void PrepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Ravendo2"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ravendo2"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallQtTranslation();
    SubstituteMissingWindowsFonts();
    InstallAccessibleComboBox();
}

ApplicationForms::~ApplicationForms()
{
    // Deleting through data() does nothing when the pointer has already emptied, that is, when the
    // wizard is already gone.
    delete m_wizard.data(); // a wizard start-up never showed
}

void ApplicationForms::CreateWizard(DatabaseStore& databaseStore)
{
    // A second call keeps the first wizard and ignores the new store.
    if (m_wizard.isNull()) {
        m_wizard = new SetupWizard(databaseStore);
        // The finish action is copied when the wizard is created, so SetFinishAction must come
        // before CreateWizard to take effect.
        m_wizard->SetFinishAction(m_finishAction);
    }
}

SettingsFormResult ApplicationForms::AskForConnectionSettings(const RunContext& runContext)
{
    ConnectionSettingsForm form(runContext);
    return form.Run();
}

LoginResult ApplicationForms::SignIn(const DatabaseStore& databaseStore, QString& administrator)
{
    LoginForm form(databaseStore.Connection);
    const LoginResult result = form.Run();
    if (result == LoginResult::SignedIn)
        administrator = form.SignedInUser();
    return result;
}

void ApplicationForms::ShowNotice(const Message& notice)
{
    ShowMessage(notice);
}

int ApplicationForms::RunWizard(const RunContext& runContext)
{
    // Needs CreateWizard to have run first, because m_wizard is used without a check.
    m_wizard->Open(runContext);
    return QApplication::exec();
}
