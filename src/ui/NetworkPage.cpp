// Page 10 of the wizard (the register's IP address) and the switch-over after the pairing page.
#include "app/NortalisUnit.h"
#include "ui/HostPrograms.h"
#include "ui/KurulumFormUnit.h"
#include "ui/WizardStyle.h"

using namespace wizard_style;

void TKurulumForm::BuildNetworkPage()
{
    QWidget* page = Sheet(10);
    Heading(page, QStringLiteral("Yazarkasa - Bağlantı Ayarları"));
}

bool TKurulumForm::ConfirmNetworkAddress()
{
    return true;
}

void TKurulumForm::SwitchOver()
{
    OpenHostProgram(QStringLiteral("Holvar.exe"));
    Vessa->ExecuteStatement(QStringLiteral("update its set satturodeme=1,PerTur=0"));
}
