#include "ui/ApplicationForms.h"

#include "app/ShowAndWait.h"
#include "ui/DataPathUnit.h"
#include "ui/KurulumFormUnit.h"
#include "ui/OnayFormUnit.h"

#include <QApplication>

void ApplicationForms::CreateWizard()
{
    if (KurulumForm.isNull())
        KurulumForm = new TKurulumForm();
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
    KurulumForm->show();
    return QApplication::exec();
}
