#include "ui/ApplicationForms.h"

#include "app/RunContext.h"
#include "app/ShowAndWait.h"
#include "app/StoredNames.h"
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
    InstallMessageDialog();
}

ApplicationForms::~ApplicationForms()
{
    delete m_wizard.data(); // a wizard start-up never showed
}

void ApplicationForms::CreateWizard(DatabaseStore& databaseStore)
{
    if (m_wizard.isNull())
        m_wizard = new SetupWizard(databaseStore);
}

void ApplicationForms::ShowSettingsFormAndWait()
{
    if (TheConnectionSettingsForm.isNull())
        TheConnectionSettingsForm = new ConnectionSettingsForm();
    ShowAndWait(TheConnectionSettingsForm);
}

void ApplicationForms::ShowLoginFormAndWait()
{
    if (TheLoginForm.isNull())
        TheLoginForm = new LoginForm();
    ShowAndWait(TheLoginForm);
}

int ApplicationForms::RunMessageLoop()
{
    // The report folder of the program's own folder: the pairing later points the application
    // folder at the connector folder.
    m_wizard->SetLogSecrets({TheRunContext->Settings->password});
    m_wizard->StartLogFile(InAppFolder(QLatin1String(ReportFolder)));
    m_wizard->show();
    return QApplication::exec();
}
