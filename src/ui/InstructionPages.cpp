/*
 * Builds the wizard's instruction pages and its closing page out of headings, body text, pictures
 * and captions placed at fixed pixel positions through the wizard_style helpers. Each instruction
 * page is one InstructionPage holding a content function. CreateAll pairs those functions with
 * object names and returns the pages in wizard order. Build later runs the page's function to draw
 * its controls onto it. FinalPage draws its own text, hides Back on entry, renames Next to "Son"
 * and, when Next is pressed, asks the form to finish.
 */
#include "ui/InstructionPages.h"

#include "register/ConnectorFiles.h"
#include "app/HostPrograms.h"
#include "ui/WizardStyle.h"

#include <QLabel>

using namespace wizard_style;

namespace {

// Shared by the pages whose text fits in one or two lines. It reaches from 40 to 100, so pictures
// below it start at 70 for one line of text or at 100 for two.
const QRect BodyArea(12, 40, 496, 60);

// Heading shared by every parameter-loading step, so those pages show one identical title.
QString Loading()
{
    return QStringLiteral("Yazarkasa - Parametre Yükleme");
}

// Heading shared by the two connection-settings steps.
QString Connection()
{
    return QStringLiteral("Yazarkasa - Bağlantı Ayarları");
}

void EthernetCable(QWidget* page)
{
    Heading(page, QStringLiteral("Ethernet kablosu takılması"));
    // This text runs to three lines, so its area is 66 high rather than BodyArea's 60. The
    // pictures below therefore start at 112.
    Body(page,
         QStringLiteral("Kullanmış olduğunuz ingenico yazarkasayı mevcut yerel ağınıza bağlamalısınız. IDE208 modelin "
                        "alt kapaklı alanda girişi bulunmaktadır. MOVE5000 ve IWE280 modellerinde dock yuvasının "
                        "arkasında yer alır ve yuvasından çıkarmadan kullanmalısınız. "),
         QRect(12, 40, 496, 66));
    // Two rows of pictures, each with a caption just under it. The top row has two 200-wide
    // pictures whose bottoms sit at 112 + 100 = 212, with captions at 214. The bottom row has
    // three 150-wide pictures whose bottoms sit at 240 + 140 = 380, with captions at 384.
    Picture(page, "switchPicture", QRect(40, 112, 200, 100), QStringLiteral("switch"));
    Caption(page, QStringLiteral("Modem veya Ethernet Swich"), QRect(20, 214, 240, 16));
    Picture(page, "cablePicture", QRect(280, 112, 200, 100), QStringLiteral("cable"));
    Caption(page, QStringLiteral("Ethernet Kablosu"), QRect(260, 214, 240, 16));
    Picture(page, "iwe280Picture", QRect(20, 240, 150, 140), QStringLiteral("register-iwe280"));
    Caption(page, QStringLiteral("iWE280 Base"), QRect(20, 384, 150, 16));
    Picture(page, "ide280Picture", QRect(185, 240, 150, 140), QStringLiteral("register-ide280"));
    Caption(page, QStringLiteral("iDE280"), QRect(185, 384, 150, 16));
    Picture(page, "move5000Picture", QRect(350, 240, 150, 140), QStringLiteral("register-move5000f"));
    Caption(page, QStringLiteral("MOVE5000F Base"), QRect(350, 384, 150, 16));
}

void ParameterLoading(QWidget* page)
{
    Heading(page, Loading());
    // No body text: the picture takes the whole area under the heading, from 44 down to 410.
    Picture(page, "parameterLoadingPicture", QRect(12, 44, 496, 366), QStringLiteral("parameter-loading"));
}

void PosSettingsMenu(QWidget* page)
{
    Heading(page, Loading());
    Body(page, QStringLiteral("Yazarkasa POS Ayarları bölümüne giriniz"), BodyArea);
    // The picture starts at 70, just under the single line of text, and ends at 410 like the other
    // pages' pictures.
    Picture(page, "posSettingsMenuPicture", QRect(12, 70, 496, 340), QStringLiteral("pos-settings-menu"));
}

void PosSettingsPassword(QWidget* page)
{
    Heading(page, Loading());
    Body(page, QStringLiteral("Yazarkasa POS Ayarları şifresini giriniz"), BodyArea);
    Picture(page, "posSettingsPasswordPicture", QRect(12, 70, 496, 340), QStringLiteral("pos-settings-password"));
}

void ParameterLoadingFiveTimes(QWidget* page)
{
    Heading(page, Loading());
    Body(page,
         QStringLiteral("Beş defa \"PARAMETRE YÜKLEME\" işlemi yapın. İlk işlemde Z Raporu isteyebilir. Z raporu "
                        "alındıktan sonra parametre yükleme işlemini tekrarlayın."),
         BodyArea);
    // Two lines of text fill BodyArea, so the picture starts where that area ends (40 + 60 = 100).
    Picture(page, "parameterLoadingMenuPicture", QRect(12, 100, 496, 310), QStringLiteral("parameter-loading-menu"));
}

void ConnectionSettingsMenu(QWidget* page)
{
    Heading(page, Connection());
    Body(page, QStringLiteral("Yazarkasa POS Ayarları menüsünde 2. sırada bulunan \n\"BAĞLANTI AYARLARINA\" giriniz"),
         BodyArea);
    // Uses the same picture resource as the five-times loading page, under a different object
    // name.
    Picture(page, "connectionSettingsMenuPicture", QRect(12, 100, 496, 310), QStringLiteral("parameter-loading-menu"));
}

void DeviceConnectionSettings(QWidget* page)
{
    Heading(page, Connection());
    Body(page,
         QStringLiteral("CİHAZ BAĞLANTI AYARLARI bölümünde en altta ETHERNET satırında BAĞLANDI yazması ve IP Adresi "
                        "görünmelidir. Bu yazının üzerine tıklayarak ekrandan seçiniz."),
         BodyArea);
    Picture(page, "deviceConnectionSettingsPicture", QRect(12, 100, 496, 310),
            QStringLiteral("device-connection-settings"));
}

} // namespace

InstructionPage::InstructionPage(const char* pageName, Content content, WizardNavigation& navigation,
                                 HandlerGuard& handlers)
    : WizardPage(pageName, navigation, handlers), m_content(std::move(content))
{}

QList<WizardPage*> InstructionPage::CreateAll(WizardNavigation& navigation, HandlerGuard& handlers)
{
    // The array order is the page order: these become wizard pages 3 to 9. Each name becomes the
    // page's object name.
    const std::pair<const char*, Content> pages[] = {
        {"ethernetCablePage", EthernetCable},
        {"parameterLoadingPage", ParameterLoading},
        {"posSettingsMenuPage", PosSettingsMenu},
        {"posSettingsPasswordPage", PosSettingsPassword},
        {"parameterLoadingFiveTimesPage", ParameterLoadingFiveTimes},
        {"connectionSettingsMenuPage", ConnectionSettingsMenu},
        {"deviceConnectionSettingsPage", DeviceConnectionSettings},
    };
    QList<WizardPage*> created;
    // The pages are made without a parent; the caller that receives the list takes them over.
    for (const auto& [name, content] : pages)
        created.append(new InstructionPage(name, content, navigation, handlers));
    return created;
}

void InstructionPage::Build()
{
    // Draws this page's controls by calling the content function given at construction with the
    // page itself.
    m_content(this);
}

FinalPage::FinalPage(WizardNavigation& navigation, HandlerGuard& handlers)
    : WizardPage("finalPage", navigation, handlers)
{}

void FinalPage::Build()
{
    Heading(this, QStringLiteral("Entegrasyon kurulumu tamamlandı."));
    Body(this,
         QStringLiteral("Tavrin uygulaması üzerinden Ingenico yazarkasanızı entegre bir şekilde kullanabilirsiniz. "
                        "Yazarkasaya fişinizi Tavrin Uyglaması üzerinden göndereceksiniz."),
         BodyArea);
    Picture(this, "completedPicture", QRect(12, 100, 496, 310), QStringLiteral("completed"));
}

void FinalPage::Entered()
{
    // Back is hidden here, and Back() also refuses, so the closing page cannot be left backwards.
    m_navigation.ShowBack(false);
    // Next stays enabled under the caption "Son"; pressing it ends the wizard through Next()
    // below.
    m_navigation.SetNext(QStringLiteral("Son"), true);
}

NextStep FinalPage::Next()
{
    // The point-of-sale program is started and left alone; whether it starts does not matter here.
    OpenHostProgram(QLatin1String(connector_files::PointOfSaleProgram));
    // Finish tells the form to close the window and quit the application.
    return NextStep::Finish;
}
