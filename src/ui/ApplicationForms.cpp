#include "ui/ApplicationForms.h"

#include "app/NortalisUnit.h"
#include "app/ShowAndWait.h"
#include "ui/AccessibleComboBox.h"
#include "ui/DataPathUnit.h"
#include "ui/Fonts.h"
#include "ui/KurulumFormUnit.h"
#include "ui/MesajFormUnit.h"
#include "ui/OnayFormUnit.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTranslation.h"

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

void ApplicationForms::CreateWizard(TDBForm& dataModule)
{
    if (m_wizard.isNull())
        m_wizard = new TKurulumForm(dataModule);
}

void ApplicationForms::ShowSettingsFormAndWait()
{
    if (DataPathForm.isNull())
        DataPathForm = new TDataPathForm();
    ShowAndWait(DataPathForm);
}

void ApplicationForms::ShowLoginFormAndWait()
{
    if (OnayForm.isNull())
        OnayForm = new TOnayForm();
    ShowAndWait(OnayForm);
}

int ApplicationForms::RunMessageLoop()
{
    // The report folder of the program's own folder: the pairing later points the application
    // folder at the connector folder.
    m_wizard->SetLogSecrets({Vessa->Baglanti->Pass_Name});
    m_wizard->StartLogFile(InAppFolder(QStringLiteral("Rapor")));
    m_wizard->show();
    return QApplication::exec();
}
