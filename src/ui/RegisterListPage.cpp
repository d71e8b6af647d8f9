// Page 2 of the wizard: the list of cash registers.
#include "app/NortalisUnit.h"
#include "ui/KurulumFormUnit.h"
#include "ui/WizardStyle.h"

#include <QLabel>

using namespace wizard_style;

void TKurulumForm::BuildRegisterListPage()
{
    QWidget* page = Sheet(2);
    Heading(page, QStringLiteral("Yazarkasa Sicil Numarası"), 16)->setObjectName(QStringLiteral("Label10"));
    Body(page, QStringLiteral("Lütfen yazarkasanın altında yer alan sicil numarasını seçiniz:"), QRect(12, 34, 496, 20),
         false);
}

bool TKurulumForm::ConfirmSelectedRegister()
{
    const QString serial;
    return Vessa->ShowMessageDialog(QStringLiteral("Sicil No"), serial + QStringLiteral(" seçili sicil numaralı"),
                                    QStringLiteral("yazarkasaya işlem yapılacaktır."), 1) == 1;
}
