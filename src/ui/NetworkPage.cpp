#include "ui/NetworkPage.h"

#include "app/NortalisUnit.h"
#include "platform/connector_folder.h"
#include "register/GmpConfig.h"
#include "register/IpAddress.h"
#include "ui/WizardStyle.h"

#include <QLabel>
#include <QLineEdit>

using namespace wizard_style;

NetworkPage::NetworkPage(WizardNavigation& navigation, HandlerGuard& handlers)
    : WizardPage("cxTabSheet11", navigation, handlers)
{}

void NetworkPage::Build()
{
    Heading(this, QStringLiteral("Yazarkasa - Bağlantı Ayarları"));
    Label31 = Body(this,
                   QStringLiteral("ETHERNET AYARLARI bölümünde \"STATIC\" seçeneği seçili değilse onu seçmelisiniz. "
                                  "Yazılı olan \"IP\" adresini aşağıdaki kutuya giriniz.\nSonra yazarkasa kapanıp "
                                  "yeniden açılacakdır. "),
                   QRect(12, 40, 496, 66));
    Label31->setObjectName(QStringLiteral("Label31"));
    Image10 = Picture(this, "Image10", QRect(12, 110, 496, 196), QStringLiteral("ethernet-settings"));

    QLabel* caption = Body(this, QStringLiteral("IP adresi :"), QRect(12, 318, 90, 22));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditIPAdres = new QLineEdit(this);
    EditIPAdres->setObjectName(QStringLiteral("EditIPAdres"));
    EditIPAdres->setAccessibleName(QStringLiteral("IP adresi"));
    EditIPAdres->setGeometry(108, 318, 153, 22);
    caption->setBuddy(EditIPAdres);

    Label33 = Body(this,
                   QStringLiteral("NOT: IP adresi dört bölümden oluşur. 0 sıfır tamamlaması olan sayıların sıfırlarını "
                                  "girmeyiniz. Örnek:\n192.168.001.047 olan adresi yukarıdaki kutuya 192.168.1.47 "
                                  "şeklinde girmelisiniz."),
                   QRect(12, 350, 496, 66));
    Label33->setObjectName(QStringLiteral("Label33"));
}

NextStep NetworkPage::Next()
{
    const QString typed = EditIPAdres->text();
    if (typed.isEmpty()) {
        Vessa->ShowMessageDialog(QStringLiteral("Hata"), QStringLiteral("IP Adresini giriniz."), QString(), 2);
        return NextStep::Stay;
    }
    // Only a real address reaches the vendor library's configuration, in the form it expects.
    const std::optional<IpAddress> address = IpAddress::Parse(typed);
    if (!address) {
        Vessa->ShowMessageDialog(QStringLiteral("Hata"), QStringLiteral("Geçerli bir IP adresi giriniz."),
                                 QStringLiteral("Örnek: 192.168.1.47"), 2);
        return NextStep::Stay;
    }
    if (Vessa->ShowMessageDialog(QStringLiteral("IP ADRES"), QStringLiteral("Cihazın IP adresi :"),
                                 address->Text() + QStringLiteral(" onaylıyor musunuz?"), 1) != 1)
        return NextStep::Stay;
    WriteGmpConfig(QString::fromStdString(platform::ConnectorFolder()), *address);
    return NextStep::NextPage;
}
