// The controls of the connection settings form: their places, captions, fonts and colours.
#include "ui/ConnectionSettingsForm.h"
#include "ui/FormParts.h"
#include "ui/Pictures.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Text colour that MakeMaroonBold gives the radios, field labels, the note title, the status title
// and the search message.
const QColor Maroon(0x80, 0x00, 0x00);

// Builds a new 8-point bold Arial font each call; setting it replaces a widget's whole font, while
// MakeMaroonBold keeps the inherited family and size and changes only the weight.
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
    // Both the Active and the Inactive group get the colour, so it holds whether or not the form's
    // window has the focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // WindowText colours labels, ButtonText the captions of radios and push buttons, and Text
        // what is typed in line edits and combo boxes, so one helper serves every control kind.
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
        palette.setColor(group, QPalette::Text, colour);
    }
    widget->setPalette(palette);
}

void MakeMaroonBold(QWidget* widget)
{
    // Starts from the widget's current font, so only the weight changes.
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    SetTextColour(widget, Maroon);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    // The parent owns the label and deletes it with itself; no layout is used, so the geometry is
    // absolute within the parent.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry)
{
    // Several panels share the rectangle at (0, 60); which one the user sees depends on show and
    // hide and on creation order, since a later sibling paints over an earlier one.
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
    // Radios with the same parent are auto-exclusive in Qt, so checking one unchecks the others.
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    // Fixed x of 40 and height of 19; callers pass tops 32, 53 and 74, which are 21 pixels apart.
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
    // The label spans x 8 to 126 and the field x 132 to 320, both 21 high, so a column of fields
    // lines up by passing only the top.
    label = MakeLabel(parent, labelName, caption, QRect(8, top, 118, 21));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeMaroonBold(label);
    // The field is built from the parent alone, so one template serves both QComboBox and
    // QLineEdit.
    auto* field = new Field(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(132, top, 188, 21);
    field->setAccessibleName(form_parts::FieldName(caption));
    // Makes the field the label's buddy, the control that a mnemonic in the caption would move the
    // focus to.
    label->setBuddy(field);
    return field;
}

} // namespace

// The strip comes from form_parts::HeaderStrip; the logo, icon and labels below are placed in its
// coordinates.
void ConnectionSettingsForm::BuildHeader()
{
    header = form_parts::HeaderStrip(this, "header");

    // The program's logo, with the database sign over its corner, as on the login form.
    logo = MakeLabel(header, "logo", QString(), QRect(279, 6, 48, 48));
    pictures::Show(logo, QStringLiteral("header-logo"));
    // Created after the logo, so it is stacked above it: the logo covers y 6 to 54 and this icon y
    // 42 to 58 from the same x 279, over the logo's lower-left corner.
    databaseIcon = MakeLabel(header, "databaseIcon", QString(), QRect(279, 42, 16, 16));
    pictures::Show(databaseIcon, QStringLiteral("header-database"));

    titleLabel =
        form_parts::ArialLabel(header, "titleLabel", QStringLiteral("Vessa Pos Database Bağlantı Ayarları"), 12, true);
    // The title ends at x 276, three pixels left of the logo at 279.
    titleLabel->setGeometry(10, 6, 266, 18);
    descriptionLabel = form_parts::ArialLabel(header, "descriptionLabel",
                                              QStringLiteral("Bu modül yardımı ile Nortalis Sisteminin \n"
                                                             "Veri Tabanı bağlantılarını ayarlayabilirsiniz."),
                                              11, false);
    descriptionLabel->setGeometry(18, 25, 258, 30);
    // Top alignment starts the two explicit lines at y 25, right under the title, instead of
    // centring them in the 30-pixel height.
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ConnectionSettingsForm::BuildTypeChoice()
{
    // Spans y 60 to 248 and meets the button strip at 248; the host-name and manual panels are
    // later laid over this same area.
    computerKindPanel = MakePanel(this, "computerKindPanel", QRect(0, 60, 333, 188));

    computerKindPrompt =
        MakeLabel(computerKindPanel, "computerKindPrompt", QStringLiteral("Kullandığınız Bilgisayarın Türünü Seçiniz:"),
                  QRect(12, 10, 310, 16));
    computerKindPrompt->setFont(ArialBold());
    mainComputerRadio = MakeRadio(computerKindPanel, "mainComputerRadio", QStringLiteral("Ana Bilgisayar"), 32);
    terminalRadio = MakeRadio(computerKindPanel, "terminalRadio", QStringLiteral("Terminal Bilgisayar"), 53);
    manualRadio = MakeRadio(computerKindPanel, "manualRadio", QStringLiteral("Manuel Ayarlama"), 74);
    // Each radio's toggled signal goes to a lambda that calls onComputerKindChosen; the signal
    // also fires when the checked state is set from code.
    for (QRadioButton* radio : {mainComputerRadio, terminalRadio, manualRadio})
        connect(radio, &QRadioButton::toggled, this, [this](bool selected) {
            // The radio that loses the check sends toggled with false as well; acting only on true
            // makes each change of choice run the handler once.
            if (selected)
                onComputerKindChosen();
        });

    noteTitle = MakeLabel(computerKindPanel, "noteTitle", QStringLiteral("Not :"), QRect(12, 106, 60, 15));
    MakeMaroonBold(noteTitle);
    firewallNote = MakeLabel(computerKindPanel, "firewallNote",
                             QStringLiteral("Veritabanının kurulu olduğu bilgisayarda Windows \n"
                                            "Güvenlik Duvarı veya Virüs programı var ise lütfen \n"
                                            "izinlerden 1433(TCP) ve 1434(UDP) portlarına \n"
                                            "izin veriniz."),
                             QRect(12, 122, 315, 60));
    firewallNote->setFont(ArialBold());
    // The four explicit lines fill the 60-pixel height from y 122 to 182, inside the panel's 188.
    firewallNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ConnectionSettingsForm::BuildHostName()
{
    // Covers the upper part of the body only: the note of the type choice stays visible below it.
    mainComputerPanel = MakePanel(this, "mainComputerPanel", QRect(0, 60, 333, 100));
    // Starts hidden; its 100-pixel height ends at y 160, while the note title in the type choice
    // starts at 60 + 106 = 166.
    mainComputerPanel->hide();

    mainComputerPromptFirstLine =
        MakeLabel(mainComputerPanel, "mainComputerPromptFirstLine",
                  QStringLiteral("Terminal Makinenin Veritabanını göreceği Ana Makine adını"), QRect(12, 10, 315, 15));
    mainComputerPromptSecondLine = MakeLabel(mainComputerPanel, "mainComputerPromptSecondLine",
                                             QStringLiteral("girmelisiniz ..."), QRect(12, 25, 315, 15));
    mainComputerLabel =
        MakeLabel(mainComputerPanel, "mainComputerLabel", QStringLiteral("Ana Makine Adı :"), QRect(12, 56, 95, 22));
    mainComputerLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    mainComputerCombo = new QComboBox(mainComputerPanel);
    mainComputerCombo->setObjectName(QStringLiteral("mainComputerCombo"));
    // Must come before lineEdit() is used below, since a combo box has a line edit only while it
    // is editable.
    mainComputerCombo->setEditable(true);
    mainComputerCombo->setInsertPolicy(QComboBox::NoInsert); // the list holds what the search found
    mainComputerCombo->setGeometry(108, 56, 213, 22);
    mainComputerCombo->setFont(ArialBold());
    mainComputerCombo->setAccessibleName(form_parts::FieldName(mainComputerLabel->text()));
    mainComputerCombo->lineEdit()->setAccessibleName(mainComputerCombo->accessibleName()); // where the typing goes
    mainComputerLabel->setBuddy(mainComputerCombo);
    onMainComputerFocusOut(); // its background without the focus
    // The form's eventFilter receives the combo's own events; the filter is on the combo, not on
    // its line edit.
    mainComputerCombo->installEventFilter(this);
}

void ConnectionSettingsForm::BuildManualDetails()
{
    // Same rectangle as the type choice and created after it, so when shown it hides the whole
    // body above the button strip.
    manualPanel = MakePanel(this, "manualPanel", QRect(0, 60, 333, 188));
    manualPanel->hide();

    computerKindCombo = MakeField<QComboBox>(manualPanel, "computerKindLabel", QStringLiteral("Bu Bilgisayarın Türü :"),
                                             computerKindLabel, "computerKindCombo", 12);
    // Index 0 is "Terminal" and index 1 "Ana Makine"; anything that reads or sets the kind by
    // index depends on this order.
    computerKindCombo->addItems({QStringLiteral("Terminal"), QStringLiteral("Ana Makine")});
    computerKindCombo->setCurrentIndex(0);
    serverEdit =
        MakeField<QLineEdit>(manualPanel, "serverLabel", QStringLiteral("Server :"), serverLabel, "serverEdit", 40);
    databaseEdit = MakeField<QLineEdit>(manualPanel, "databaseLabel", QStringLiteral("Database :"), databaseLabel,
                                        "databaseEdit", 66);
    userEdit =
        MakeField<QLineEdit>(manualPanel, "userLabel", QStringLiteral("Kullanıcı Adı :"), userLabel, "userEdit", 92);
    passwordEdit = MakeField<QLineEdit>(manualPanel, "passwordLabel", QStringLiteral("Şifre :"), passwordLabel,
                                        "passwordEdit", 118);
    // Only the display is masked; the text the field holds is unchanged.
    passwordEdit->setEchoMode(QLineEdit::Password);

    statusTitle = MakeLabel(manualPanel, "statusTitle", QStringLiteral("Durum :"), QRect(8, 152, 118, 21));
    statusTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeMaroonBold(statusTitle);
    // Shows the failed caption before any check; it ends at x 202, three pixels before the test
    // button, and its 152 to 173 shares the centre 162.5 with the button's 150 to 175.
    connectionStatus = MakeLabel(manualPanel, "connectionStatus", QStringLiteral("Başarısız"), QRect(132, 152, 70, 21));
    connectionStatus->setFont(ArialBold());
    // No fixed accessible name: the status is read out as it stands ("Başarılı" / "Başarısız").
    testButton = MakeButton(manualPanel, "testButton", QStringLiteral("Bağlantısı Test Et"), QRect(205, 150, 115, 25));

    // textChanged fires on every keystroke and also on setText from code, so these handlers run
    // whenever a field's text changes, by either route.
    connect(serverEdit, &QLineEdit::textChanged, this, &ConnectionSettingsForm::onServerEdited);
    connect(databaseEdit, &QLineEdit::textChanged, this, &ConnectionSettingsForm::onDatabaseEdited);
    connect(userEdit, &QLineEdit::textChanged, this, &ConnectionSettingsForm::onUserEdited);
    connect(passwordEdit, &QLineEdit::textChanged, this, &ConnectionSettingsForm::onPasswordEdited);
    connect(testButton, &QPushButton::clicked, this, &ConnectionSettingsForm::onTestClicked);
}

void ConnectionSettingsForm::BuildButtons()
{
    // The body ends at 248, so the form is 288 high in all; the 40-pixel strip holds 25-pixel
    // buttons at y 8.
    buttonPanel = MakePanel(this, "buttonPanel", QRect(0, 248, 333, 40));
    buttonPanel->setFrameShape(QFrame::StyledPanel);
    // The buttons sit at x 88, 167 and 246, each 75 wide with 4-pixel gaps, the last ending at
    // 321.
    backButton = MakeButton(buttonPanel, "backButton", QStringLiteral("Geri"), QRect(88, 8, 75, 25));
    backButton->hide();
    proceedButton = MakeButton(buttonPanel, "proceedButton", QStringLiteral("Kaydet"), QRect(167, 8, 75, 25));
    closeButton = MakeButton(buttonPanel, "closeButton", QStringLiteral("Kapat"), QRect(246, 8, 75, 25));
    connect(backButton, &QPushButton::clicked, this, &ConnectionSettingsForm::onBackClicked);
    connect(proceedButton, &QPushButton::clicked, this, &ConnectionSettingsForm::onProceedClicked);
    connect(closeButton, &QPushButton::clicked, this, &ConnectionSettingsForm::onCloseClicked);

    // Copies the button strip's rectangle and is created after it, so when shown it lies on top
    // and its filled background hides the buttons.
    searchPanel = MakePanel(this, "searchPanel", buttonPanel->geometry());
    searchPanel->setFrameShape(QFrame::StyledPanel);
    searchPanel->hide();
    searchMessage =
        MakeLabel(searchPanel, "searchMessage",
                  QStringLiteral("Ağdaki bilgisayarlarınız aranıyor, lütfen bekleyiniz ..."), QRect(4, 2, 325, 36));
    searchMessage->setAlignment(Qt::AlignCenter);
    // Wrapping lets the message break inside the 325 by 36 area if it does not fit on one line.
    searchMessage->setWordWrap(true);
    MakeMaroonBold(searchMessage);
}
