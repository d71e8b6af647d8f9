/*
 * Lays out the register connection page and, on Next, turns the typed address into the connector's
 * configuration. Next stays on the page after an empty field, after an address IpAddress::Parse
 * rejects, or after any answer but Evet to the confirmation. Only after Evet is the configuration
 * written to the connector folder and the wizard moved on.
 */
#include "ui/NetworkPage.h"

#include "app/RunContext.h"
#include "platform/connector_folder.h"
#include "register/GmpConfig.h"
#include "register/IpAddress.h"
#include "ui/WizardStyle.h"

#include <QLabel>
#include <QLineEdit>

using namespace wizard_style;

NetworkPage::NetworkPage(WizardNavigation& navigation, HandlerGuard& handlers)
    : WizardPage("networkPage", navigation, handlers)
{}

void NetworkPage::Build()
{
    Heading(this, QStringLiteral("Yazarkasa - Bağlantı Ayarları"));
    instructionText =
        Body(this,
             QStringLiteral("ETHERNET AYARLARI bölümünde \"STATIC\" seçeneği seçili değilse onu seçmelisiniz. "
                            "Yazılı olan \"IP\" adresini aşağıdaki kutuya giriniz.\nSonra yazarkasa kapanıp "
                            "yeniden açılacakdır. "),
             QRect(12, 40, 496, 66));
    instructionText->setObjectName(QStringLiteral("instructionText"));
    ethernetSettingsPicture =
        Picture(this, "ethernetSettingsPicture", QRect(12, 110, 496, 196), QStringLiteral("ethernet-settings"));

    QLabel* caption = Body(this, QStringLiteral("IP adresi :"), QRect(12, 318, 90, 22));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ipAddressEdit = new QLineEdit(this);
    ipAddressEdit->setObjectName(QStringLiteral("ipAddressEdit"));
    ipAddressEdit->setAccessibleName(QStringLiteral("IP adresi"));
    ipAddressEdit->setGeometry(108, 318, 153, 22);
    caption->setBuddy(ipAddressEdit);

    addressNote =
        Body(this,
             QStringLiteral("NOT: IP adresi dört bölümden oluşur. 0 sıfır tamamlaması olan sayıların sıfırlarını "
                            "girmeyiniz. Örnek:\n192.168.001.047 olan adresi yukarıdaki kutuya 192.168.1.47 "
                            "şeklinde girmelisiniz."),
             QRect(12, 350, 496, 66));
    addressNote->setObjectName(QStringLiteral("addressNote"));
}

NextStep NetworkPage::Next()
{
    // The text is not trimmed, so a field holding only spaces passes the empty check and is left
    // to IpAddress::Parse.
    const QString typed = ipAddressEdit->text();
    if (typed.isEmpty()) {
        // Kind 2 is a notice with Tamam only; its answer is not used.
        TheRunContext->ShowMessageDialog(QStringLiteral("Hata"), QStringLiteral("IP Adresini giriniz."), QString(), 2);
        return NextStep::Stay;
    }
    // Only a real address reaches the vendor library's configuration, in the form it expects.
    const std::optional<IpAddress> address = IpAddress::Parse(typed);
    if (!address) {
        TheRunContext->ShowMessageDialog(QStringLiteral("Hata"), QStringLiteral("Geçerli bir IP adresi giriniz."),
                                         QStringLiteral("Örnek: 192.168.1.47"), 2);
        return NextStep::Stay;
    }
    // Kind 1 asks Evet or Hayır, and the page goes on only for answer 1, Evet. The question shows
    // the parsed address, not the typed text.
    if (TheRunContext->ShowMessageDialog(QStringLiteral("IP ADRES"), QStringLiteral("Cihazın IP adresi :"),
                                         address->Text() + QStringLiteral(" onaylıyor musunuz?"), 1) != 1)
        return NextStep::Stay;
    // The configuration goes into the folder the connector runs from, with the parsed address
    // rather than the typed string.
    WriteGmpConfig(QString::fromStdString(platform::ConnectorFolder()), *address);
    return NextStep::NextPage;
}
