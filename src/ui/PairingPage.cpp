// Page 11 of the wizard: pairing with the register and the department mapping.
#include "ui/KurulumFormUnit.h"
#include "ui/WizardStyle.h"

using namespace wizard_style;

void TKurulumForm::BuildPairingPage()
{
    QWidget* page = Sheet(11);
    Heading(page, QStringLiteral("Yazarkasa ile eşleşme ve departman seçimi"));
}

void TKurulumForm::RefreshDepartmentPage() {}
