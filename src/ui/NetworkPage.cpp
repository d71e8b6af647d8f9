// Page 10 of the wizard (the register's IP address) and the switch-over after the pairing page.
#include "app/NortalisUnit.h"
#include "platform/connector_folder.h"
#include "register/GmpConfig.h"
#include "register/IpAddress.h"
#include "ui/HostPrograms.h"
#include "ui/KurulumFormUnit.h"
#include "ui/WizardStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

using namespace wizard_style;

void TKurulumForm::BuildNetworkPage()
{
    QWidget* page = Sheet(10);
    Heading(page, QStringLiteral("Yazarkasa - Bağlantı Ayarları"));
    Label31 = Body(page,
                   QStringLiteral("ETHERNET AYARLARI bölümünde \"STATIC\" seçeneği seçili değilse onu seçmelisiniz. "
                                  "Yazılı olan \"IP\" adresini aşağıdaki kutuya giriniz.\nSonra yazarkasa kapanıp "
                                  "yeniden açılacakdır. "),
                   QRect(12, 40, 496, 66));
    Label31->setObjectName(QStringLiteral("Label31"));
    Image10 = Picture(page, "Image10", QRect(12, 110, 496, 196), QStringLiteral("ethernet-settings"));

    QLabel* caption = Body(page, QStringLiteral("IP adresi :"), QRect(12, 318, 90, 22));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditIPAdres = new QLineEdit(page);
    EditIPAdres->setObjectName(QStringLiteral("EditIPAdres"));
    EditIPAdres->setAccessibleName(QStringLiteral("IP adresi"));
    EditIPAdres->setGeometry(108, 318, 153, 22);
    caption->setBuddy(EditIPAdres);

    Label33 = Body(page,
                   QStringLiteral("NOT: IP adresi dört bölümden oluşur. 0 sıfır tamamlaması olan sayıların sıfırlarını "
                                  "girmeyiniz. Örnek:\n192.168.001.047 olan adresi yukarıdaki kutuya 192.168.1.47 "
                                  "şeklinde girmelisiniz."),
                   QRect(12, 350, 496, 66));
    Label33->setObjectName(QStringLiteral("Label33"));

    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVisible(false);
}

bool TKurulumForm::ConfirmNetworkAddress()
{
    const QString typed = EditIPAdres->text();
    if (typed.isEmpty()) {
        Vessa->ShowMessageDialog(QStringLiteral("Hata"), QStringLiteral("IP Adresini giriniz."), QString(), 2);
        return false;
    }
    // Only a real address reaches the vendor library's configuration, in the form it expects.
    const std::optional<QString> address = NormaliseIpAddress(typed);
    if (!address) {
        Vessa->ShowMessageDialog(QStringLiteral("Hata"), QStringLiteral("Geçerli bir IP adresi giriniz."),
                                 QStringLiteral("Örnek: 192.168.1.47"), 2);
        return false;
    }
    if (Vessa->ShowMessageDialog(QStringLiteral("IP ADRES"), QStringLiteral("Cihazın IP adresi :"),
                                 *address + QStringLiteral(" onaylıyor musunuz?"), 1) != 1)
        return false;
    WriteGmpConfig();
    return true;
}

void TKurulumForm::WriteGmpConfig()
{
    const std::optional<QString> address = NormaliseIpAddress(EditIPAdres->text());
    if (!address)
        throw std::runtime_error("Geçerli bir IP adresi giriniz.");
    ::WriteGmpConfig(QString::fromStdString(platform::ConnectorFolder()), *address);
}

void TKurulumForm::SwitchOver()
{
    OpenHostProgram(QStringLiteral("Holvar.exe"));
    Vessa->ExecuteStatement(QStringLiteral("update its set satturodeme=1,PerTur=0"));
}
