// The wizard's left panel, the agreement page and the instruction pages (3 to 9 and 12).
#include "ui/KurulumFormUnit.h"
#include "ui/RtfReader.h"
#include "ui/WizardStyle.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

using namespace wizard_style;

namespace {

// Builds a 28-pixel-high title in bold 21-pixel Arial and TextColour, 16 pixels narrower than
// `panel`. It reads the panel's width at the time of the call.
QLabel* TitleLine(QWidget* panel, const char* name, const QString& text, int top, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TextColour);
    label->setPalette(palette);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(8, top, panel->width() - 16, 28);
    return label;
}

} // namespace

// Uses the same images and coordinates as SetupWizard::BuildLeftPanel, but places them on Panel1
// and keeps each control in a member of the form.
void TKurulumForm::BuildLeftPanel()
{
    AdvGDIPPicture1 = Picture(Panel1, "AdvGDIPPicture1", QRect(14, 12, 120, 80), QStringLiteral("panel-register"));
    AdvGDIPPicture2 = Picture(Panel1, "AdvGDIPPicture2", QRect(14, 100, 120, 60), QStringLiteral("panel-network"));
    Label1 = TitleLine(Panel1, "Label1", QStringLiteral("Entegrasyon"), 170, Qt::AlignLeft);
    Label2 = TitleLine(Panel1, "Label2", QStringLiteral("Kurulum"), 198, Qt::AlignHCenter);
    Label3 = TitleLine(Panel1, "Label3", QStringLiteral("Sihirbazı"), 226, Qt::AlignHCenter);
    AdvGDIPPicture3 = Picture(Panel1, "AdvGDIPPicture3", QRect(14, 268, 120, 60), QStringLiteral("panel-settings"));
    AdvGDIPPicture4 = Picture(Panel1, "AdvGDIPPicture4", QRect(14, 336, 120, 76), QStringLiteral("panel-pharmacy"));
}

// Sheet 1 holds the agreement page. The text box stays empty until LoadAgreement runs. The two
// radio buttons share the same parent, so checking one unchecks the other, and neither is checked
// at first.
void TKurulumForm::BuildAgreementPage()
{
    QWidget* page = Sheet(1);
    Heading(page, QStringLiteral("Lisans Anlaşması"), 16);
    Body(page,
         QStringLiteral("Lütfen aşağıdaki lisans anlaşmanı okuyun. Kuruluma devam edebilmek için bu anlaşmayı kabul "
                        "etmelisiniz."),
         QRect(12, 34, 496, 32), false);

    cxMemo1 = new QTextEdit(page);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo1->setAccessibleName(QStringLiteral("Lisans Anlaşması"));
    cxMemo1->setGeometry(10, 70, 501, 309);
    cxMemo1->setReadOnly(true);
    // The scroll bar is always shown, whatever the length of the text.
    cxMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    CBKabul = new QRadioButton(QStringLiteral("Kabul ediyorum"), page);
    CBKabul->setObjectName(QStringLiteral("CBKabul"));
    CBKabul->setGeometry(12, 386, 160, 20);
    CBRed = new QRadioButton(QStringLiteral("Kabul etmiyorum"), page);
    CBRed->setObjectName(QStringLiteral("CBRed"));
    CBRed->setGeometry(190, 386, 160, 20);
}

void TKurulumForm::LoadAgreement()
{
    // The new document is parented to cxMemo1, so it lives as long as the editor. rtf::LoadFile
    // throws std::runtime_error if the resource cannot be opened.
    cxMemo1->setDocument(rtf::LoadFile(QStringLiteral(":/LISANS"), cxMemo1));
}

// Pages 3 to 9 and page 12 are each a heading, an optional body text and pictures; the instruction
// pages share the 496×60 body area.
void TKurulumForm::BuildInstructionPages()
{
    const QRect bodyArea(12, 40, 496, 60);
    const QString loading = QStringLiteral("Yazarkasa - Parametre Yükleme");
    const QString connection = QStringLiteral("Yazarkasa - Bağlantı Ayarları");

    // Page 3 has a taller body text (66 pixels) and two rows of pictures, each with a caption
    // placed just below it.
    QWidget* page = Sheet(3);
    Heading(page, QStringLiteral("Ethernet kablosu takılması"));
    Body(page,
         QStringLiteral("Kullanmış olduğunuz ingenico yazarkasayı mevcut yerel ağınıza bağlamalısınız. IDE208 modelin "
                        "alt kapaklı alanda girişi bulunmaktadır. MOVE5000 ve IWE280 modellerinde dock yuvasının "
                        "arkasında yer alır ve yuvasından çıkarmadan kullanmalısınız. "),
         QRect(12, 40, 496, 66));
    Picture(page, "ImageSwitch", QRect(40, 112, 200, 100), QStringLiteral("switch"));
    Caption(page, QStringLiteral("Modem veya Ethernet Swich"), QRect(20, 214, 240, 16));
    Picture(page, "ImageCable", QRect(280, 112, 200, 100), QStringLiteral("cable"));
    Caption(page, QStringLiteral("Ethernet Kablosu"), QRect(260, 214, 240, 16));
    Picture(page, "ImageIwe280", QRect(20, 240, 150, 140), QStringLiteral("register-iwe280"));
    Caption(page, QStringLiteral("iWE280 Base"), QRect(20, 384, 150, 16));
    Picture(page, "ImageIde280", QRect(185, 240, 150, 140), QStringLiteral("register-ide280"));
    Caption(page, QStringLiteral("iDE280"), QRect(185, 384, 150, 16));
    Picture(page, "ImageMove5000", QRect(350, 240, 150, 140), QStringLiteral("register-move5000f"));
    Caption(page, QStringLiteral("MOVE5000F Base"), QRect(350, 384, 150, 16));

    // Page 4 shows only its heading and a single large picture.
    page = Sheet(4);
    Heading(page, loading);
    Picture(page, "Image4", QRect(12, 44, 496, 366), QStringLiteral("parameter-loading"));

    page = Sheet(5);
    Heading(page, loading);
    Body(page, QStringLiteral("Yazarkasa POS Ayarları bölümüne giriniz"), bodyArea);
    Picture(page, "Image5", QRect(12, 70, 496, 340), QStringLiteral("pos-settings-menu"));

    page = Sheet(6);
    Heading(page, loading);
    Body(page, QStringLiteral("Yazarkasa POS Ayarları şifresini giriniz"), bodyArea);
    Picture(page, "Image6", QRect(12, 70, 496, 340), QStringLiteral("pos-settings-password"));

    page = Sheet(7);
    Heading(page, loading);
    Body(page,
         QStringLiteral("Beş defa \"PARAMETRE YÜKLEME\" işlemi yapın. İlk işlemde Z Raporu isteyebilir. Z raporu "
                        "alındıktan sonra parametre yükleme işlemini tekrarlayın."),
         bodyArea);
    Picture(page, "Image7", QRect(12, 100, 496, 310), QStringLiteral("parameter-loading-menu"));

    page = Sheet(8);
    Heading(page, connection);
    // The embedded "\n" forces the quoted menu name onto the second line.
    Body(page, QStringLiteral("Yazarkasa POS Ayarları menüsünde 2. sırada bulunan \n\"BAĞLANTI AYARLARINA\" giriniz"),
         bodyArea);
    // Pages 7 and 8 use the same "parameter-loading-menu" image.
    Picture(page, "Image8", QRect(12, 100, 496, 310), QStringLiteral("parameter-loading-menu"));

    page = Sheet(9);
    Heading(page, connection);
    Body(page,
         QStringLiteral("CİHAZ BAĞLANTI AYARLARI bölümünde en altta ETHERNET satırında BAĞLANDI yazması ve IP Adresi "
                        "görünmelidir. Bu yazının üzerine tıklayarak ekrandan seçiniz."),
         bodyArea);
    Picture(page, "Image9", QRect(12, 100, 496, 310), QStringLiteral("device-connection-settings"));

    // The closing page uses the same body area and picture position as pages 7 to 9.
    page = Sheet(12);
    Heading(page, QStringLiteral("Entegrasyon kurulumu tamamlandı."));
    Body(page,
         QStringLiteral("Tavrin uygulaması üzerinden Ingenico yazarkasanızı entegre bir şekilde kullanabilirsiniz. "
                        "Yazarkasaya fişinizi Tavrin Uyglaması üzerinden göndereceksiniz."),
         bodyArea);
    Picture(page, "Image12", QRect(12, 100, 496, 310), QStringLiteral("completed"));
}
