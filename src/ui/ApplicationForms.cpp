#include "ui/ApplicationForms.h"

#include "app/ShowAndWait.h"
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
    m_wizard->show();
    return QApplication::exec();
}
