// The controls of the connection settings form: their places, captions, fonts and colours.
#include "ui/DataPathUnit.h"
#include "ui/FormParts.h"
#include "ui/Pictures.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Maroon text colour that MakeMaroonBold applies to the radios, the field labels, Label2, Label13
// and Label12.
const QColor Maroon(0x80, 0x00, 0x00);

// Returns a new 8-point bold Arial font; applying it replaces the whole font, while MakeMaroonBold
// only changes the weight.
QFont ArialBold()
{
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    return font;
}

// The text colour of an enabled control; a disabled one keeps the style's greyed text.
void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Colouring both Active and Inactive keeps the maroon when the window loses the focus; the
    // three roles reach label text, button captions and typed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
        palette.setColor(group, QPalette::Text, colour);
    }
    widget->setPalette(palette);
}

void MakeMaroonBold(QWidget* widget)
{
    // Keeps the inherited family and size and changes only the weight.
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    SetTextColour(widget, Maroon);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    // Owned by its parent through Qt's parent-child tree and placed by absolute geometry, since no
    // layout is used here.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry)
{
    // Panels that overlap at (0, 60) are chosen between by show and hide; a later sibling paints
    // over an earlier one.
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true); // panels in front of others hide what lies behind them
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, int top)
{
    // Auto-exclusive with its siblings, so the three radios in one panel act as a single choice;
    // their tops 32, 53 and 74 step by 21.
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    radio->setGeometry(40, top, 220, 19);
    MakeMaroonBold(radio);
    return radio;
}

// A field with its label on the left: the label maroon bold, right-aligned; the field named after
// the label for screen readers.
template <typename Field>
Field* MakeField(QWidget* parent, const char* labelName, const QString& caption, QLabel*& label, const char* name,
                 int top)
{
    // The label runs from x 8 to 126 and the field from x 132 to 320, at the same top and the same
    // 21-pixel height.
    label = MakeLabel(parent, labelName, caption, QRect(8, top, 118, 21));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeMaroonBold(label);
    // Built from the parent alone, which works for both field types in use, QComboBox and
    // QLineEdit.
    auto* field = new Field(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(132, top, 188, 21);
    field->setAccessibleName(form_parts::FieldName(caption));
    label->setBuddy(field);
    return field;
}

} // namespace

// Panel8 comes from form_parts::HeaderStrip; the children below use its coordinates.
void TDataPathForm::BuildHeader()
{
    Panel8 = form_parts::HeaderStrip(this, "Panel8");

    // The program's logo, with the database sign over its corner, as on the login form.
    Image1 = MakeLabel(Panel8, "Image1", QString(), QRect(279, 6, 48, 48));
    pictures::Show(Image1, QStringLiteral("header-logo"));
    // Created after Image1, so it is drawn above it: Image1 covers y 6 to 54 and Image2 y 42 to 58
    // from the same x 279.
    Image2 = MakeLabel(Panel8, "Image2", QString(), QRect(279, 42, 16, 16));
    pictures::Show(Image2, QStringLiteral("header-database"));

    Label18 =
        form_parts::ArialLabel(Panel8, "Label18", QStringLiteral("Vessa Pos Database Bağlantı Ayarları"), 12, true);
    // The title ends at x 276, clear of the logo at 279.
    Label18->setGeometry(10, 6, 266, 18);
    Label19 = form_parts::ArialLabel(Panel8, "Label19",
                                     QStringLiteral("Bu modül yardımı ile Nortalis Sisteminin \n"
                                                    "Veri Tabanı bağlantılarını ayarlayabilirsiniz."),
                                     11, false);
    Label19->setGeometry(18, 25, 258, 30);
    // Top alignment starts the two newline-separated lines right under the title.
    Label19->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TDataPathForm::BuildTypeChoice()
{
    // Runs from y 60 to 248 and reaches the top of Panel2 at 248.
    MakineTipiPanel = MakePanel(this, "MakineTipiPanel", QRect(0, 60, 333, 188));

    Label1 = MakeLabel(MakineTipiPanel, "Label1", QStringLiteral("Kullandığınız Bilgisayarın Türünü Seçiniz:"),
                       QRect(12, 10, 310, 16));
    Label1->setFont(ArialBold());
    CBAnaMak = MakeRadio(MakineTipiPanel, "CBAnaMak", QStringLiteral("Ana Bilgisayar"), 32);
    CBTerm = MakeRadio(MakineTipiPanel, "CBTerm", QStringLiteral("Terminal Bilgisayar"), 53);
    CBManuel = MakeRadio(MakineTipiPanel, "CBManuel", QStringLiteral("Manuel Ayarlama"), 74);
    // Any radio becoming checked, whether by the user or by setChecked in code, calls
    // CBAnaMakClick.
    for (QRadioButton* radio : {CBAnaMak, CBTerm, CBManuel})
        connect(radio, &QRadioButton::toggled, this, [this](bool selected) {
            // The radio that loses the check also sends toggled with false, so only the true case
            // calls the handler, once per change.
            if (selected)
                CBAnaMakClick();
        });

    Label2 = MakeLabel(MakineTipiPanel, "Label2", QStringLiteral("Not :"), QRect(12, 106, 60, 15));
    MakeMaroonBold(Label2);
    Label9 = MakeLabel(MakineTipiPanel, "Label9",
                       QStringLiteral("Veritabanının kurulu olduğu bilgisayarda Windows \n"
                                      "Güvenlik Duvarı veya Virüs programı var ise lütfen \n"
                                      "izinlerden 1433(TCP) ve 1434(UDP) portlarına \n"
                                      "izin veriniz."),
                       QRect(12, 122, 315, 60));
    Label9->setFont(ArialBold());
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TDataPathForm::BuildHostName()
{
    // Covers the upper part of the body only: the note of the type choice stays visible below it.
    MakineAdiPanel = MakePanel(this, "MakineAdiPanel", QRect(0, 60, 333, 100));
    // Starts hidden; at 100 high it ends at y 160, above Label2 at 60 + 106 = 166 in
    // MakineTipiPanel.
    MakineAdiPanel->hide();

    Label6 =
        MakeLabel(MakineAdiPanel, "Label6", QStringLiteral("Terminal Makinenin Veritabanını göreceği Ana Makine adını"),
                  QRect(12, 10, 315, 15));
    Label8 = MakeLabel(MakineAdiPanel, "Label8", QStringLiteral("girmelisiniz ..."), QRect(12, 25, 315, 15));
    Label7 = MakeLabel(MakineAdiPanel, "Label7", QStringLiteral("Ana Makine Adı :"), QRect(12, 56, 95, 22));
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    AnaMakAdi = new QComboBox(MakineAdiPanel);
    AnaMakAdi->setObjectName(QStringLiteral("AnaMakAdi"));
    // Must precede the use of lineEdit() below, which returns a line edit only for an editable
    // combo box.
    AnaMakAdi->setEditable(true);
    AnaMakAdi->setInsertPolicy(QComboBox::NoInsert); // the list holds what the search found
    AnaMakAdi->setGeometry(108, 56, 213, 22);
    AnaMakAdi->setFont(ArialBold());
    AnaMakAdi->setAccessibleName(form_parts::FieldName(Label7->text()));
    AnaMakAdi->lineEdit()->setAccessibleName(AnaMakAdi->accessibleName()); // where the typing goes
    Label7->setBuddy(AnaMakAdi);
    AnaMakAdiExit(); // its background without the focus
    // The form's eventFilter receives AnaMakAdi's own events, not those of its line edit.
    AnaMakAdi->installEventFilter(this);
}

void TDataPathForm::BuildManualDetails()
{
    // Same rectangle as MakineTipiPanel and created after it, so when shown it covers that panel
    // completely.
    Panel1 = MakePanel(this, "Panel1", QRect(0, 60, 333, 188));
    Panel1->hide();

    CBtur = MakeField<QComboBox>(Panel1, "Label11", QStringLiteral("Bu Bilgisayarın Türü :"), Label11, "CBtur", 12);
    // The order fixes the indexes: 0 is "Terminal" and 1 is "Ana Makine".
    CBtur->addItems({QStringLiteral("Terminal"), QStringLiteral("Ana Makine")});
    CBtur->setCurrentIndex(0);
    // The field tops run 12, 40, 66, 92 and 118.
    TxtServer = MakeField<QLineEdit>(Panel1, "Label3", QStringLiteral("Server :"), Label3, "TxtServer", 40);
    TxtDataName = MakeField<QLineEdit>(Panel1, "Label4", QStringLiteral("Database :"), Label4, "TxtDataName", 66);
    TxtUserName = MakeField<QLineEdit>(Panel1, "Label5", QStringLiteral("Kullanıcı Adı :"), Label5, "TxtUserName", 92);
    TxtPass = MakeField<QLineEdit>(Panel1, "Label10", QStringLiteral("Şifre :"), Label10, "TxtPass", 118);
    TxtPass->setEchoMode(QLineEdit::Password);

    Label13 = MakeLabel(Panel1, "Label13", QStringLiteral("Durum :"), QRect(8, 152, 118, 21));
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeMaroonBold(Label13);
    // Label14 ends at x 202 and TestBtn starts at 205; the button's 150 to 175 and the label's 152
    // to 173 share the centre 162.5.
    Label14 = MakeLabel(Panel1, "Label14", QStringLiteral("Başarısız"), QRect(132, 152, 70, 21));
    Label14->setFont(ArialBold());
    // No fixed accessible name: the status is read out as it stands ("Başarılı" / "Başarısız").
    TestBtn = MakeButton(Panel1, "TestBtn", QStringLiteral("Bağlantısı Test Et"), QRect(205, 150, 115, 25));

    // Each text field has its own slot; textChanged fires for typed edits and for setText in code
    // alike.
    connect(TxtServer, &QLineEdit::textChanged, this, &TDataPathForm::cxTextEdit1PropertiesChange);
    connect(TxtDataName, &QLineEdit::textChanged, this, &TDataPathForm::cxTextEdit2PropertiesChange);
    connect(TxtUserName, &QLineEdit::textChanged, this, &TDataPathForm::cxTextEdit3PropertiesChange);
    connect(TxtPass, &QLineEdit::textChanged, this, &TDataPathForm::cxTextEdit4PropertiesChange);
    connect(TestBtn, &QPushButton::clicked, this, &TDataPathForm::TestBtnClick);
}

void TDataPathForm::BuildButtons()
{
    // A 40-pixel strip from y 248 to 288, under the body.
    Panel2 = MakePanel(this, "Panel2", QRect(0, 248, 333, 40));
    Panel2->setFrameShape(QFrame::StyledPanel);
    // The buttons sit at x 88, 167 and 246, each 75 wide with 4-pixel gaps; GeriBtn starts hidden.
    GeriBtn = MakeButton(Panel2, "GeriBtn", QStringLiteral("Geri"), QRect(88, 8, 75, 25));
    GeriBtn->hide();
    DevamBtn = MakeButton(Panel2, "DevamBtn", QStringLiteral("Kaydet"), QRect(167, 8, 75, 25));
    KapatBtn = MakeButton(Panel2, "KapatBtn", QStringLiteral("Kapat"), QRect(246, 8, 75, 25));
    connect(GeriBtn, &QPushButton::clicked, this, &TDataPathForm::GeriBtnClick);
    connect(DevamBtn, &QPushButton::clicked, this, &TDataPathForm::DevamBtnClick);
    connect(KapatBtn, &QPushButton::clicked, this, &TDataPathForm::KapatBtnClick);

    // Same rectangle as Panel2 and created after it, so when shown it lies over Panel2 and hides
    // its buttons.
    ara_panel = MakePanel(this, "ara_panel", Panel2->geometry());
    ara_panel->setFrameShape(QFrame::StyledPanel);
    ara_panel->hide();
    Label12 =
        MakeLabel(ara_panel, "Label12", QStringLiteral("Ağdaki bilgisayarlarınız aranıyor, lütfen bekleyiniz ..."),
                  QRect(4, 2, 325, 36));
    Label12->setAlignment(Qt::AlignCenter);
    // Lets the message wrap within the 325 by 36 label.
    Label12->setWordWrap(true);
    MakeMaroonBold(Label12);
}
