// Page 11 of the wizard: pairing with the register and the department mapping.
#include "ui/ComboBoxEntries.h"
#include "ui/FormParts.h"
#include "ui/KurulumFormUnit.h"
#include "ui/WizardStyle.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace wizard_style;

namespace {

constexpr int FirstRowTop = 212;
constexpr int RowHeight = 26;

QLabel* CategoryLabel(QWidget* page, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // Maroon while usable; a disabled label keeps the style's greyed colour.
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(12, top, 160, 21);
    return label;
}

QComboBox* DepartmentList(QWidget* page, const char* name, QLabel* label, int top)
{
    auto* list = new QComboBox(page); // pick-only: not editable
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(form_parts::FieldName(label->text()));
    list->setGeometry(178, top, 121, 21);
    // The rate at the end of a long department name is what the hint asks to match: the opened list
    // shows the entries whole.
    ShowWholeEntries(list);
    label->setBuddy(list);
    return list;
}

void Hint(QWidget* page, const QString& text, int top)
{
    QLabel* hint = Body(page, text, QRect(308, top, 200, 21));
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

void TKurulumForm::BuildPairingPage()
{
    QWidget* page = Sheet(11);
    Heading(page, QStringLiteral("Yazarkasa ile eşleşme ve departman seçimi"));
    Body(page,
         QStringLiteral("Yazarkasa ekranını satış konuma getirin. Sonra aşağıdaki \"Eşleştirmeyi Başlat\" işlemini "
                        "başlatın. Ayarlar doğru ise cihaza erişim gerçekleşecek."),
         QRect(12, 40, 496, 50));

    SeSkinButton1 = new QPushButton(QStringLiteral("Eşleştirmeyi Başlat"), page);
    SeSkinButton1->setObjectName(QStringLiteral("SeSkinButton1"));
    SeSkinButton1->setGeometry(12, 92, 160, 25);

    auto* rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(12, 124, 496, 4);

    Label42 = Body(page,
                   QStringLiteral("Eşleşme başarılı olduğunda aşağıdaki bölümden eksiksiz departman seçimini yapın. "
                                  "Lütfen seçimi doğru yapınız. \n\nÖNEMLİ: Birden fazla yazarkasanız varsa "
                                  "yazarkasa içerisinden Departman sırası ve KDV sırası aynı olmalıdır."),
                   QRect(12, 132, 496, 76));
    Label42->setObjectName(QStringLiteral("Label42"));

    // The six sales categories, top to bottom: label, list and the tax rate to choose.
    const struct {
        QLabel* TKurulumForm::*label;
        const char* labelName;
        QString caption;
        QComboBox* TKurulumForm::*list;
        const char* listName;
        QString hint;
    } rows[] = {
        {&TKurulumForm::Label39, "Label39", QStringLiteral("H.K.Payı Çalışan :"), &TKurulumForm::CBKsm1, "CBKsm1",
         QStringLiteral("%10 KDV Seçiniz")},
        {&TKurulumForm::Label38, "Label38", QStringLiteral("H.K.Payı Emekli :"), &TKurulumForm::CBKsm2, "CBKsm2",
         QStringLiteral("%10 KDV Seçiniz")},
        {&TKurulumForm::Label37, "Label37", QStringLiteral("İlaç Farkı :"), &TKurulumForm::CBKsm3, "CBKsm3",
         QStringLiteral("%10 KDV Seçiniz")},
        {&TKurulumForm::Label36, "Label36", QStringLiteral("İlaç %10 :"), &TKurulumForm::CBKsm4, "CBKsm4",
         QStringLiteral("%10 KDV Seçiniz")},
        {&TKurulumForm::Label35, "Label35", QStringLiteral("İtriyat %20 :"), &TKurulumForm::CBKsm5, "CBKsm5",
         QStringLiteral("%20 KDV Seçiniz")},
        {&TKurulumForm::Label34, "Label34", QStringLiteral("Takviye Edici Gıda %1 :"), &TKurulumForm::CBKsm6, "CBKsm6",
         QStringLiteral("%1 KDV Seçiniz")},
    };
    int top = FirstRowTop;
    for (const auto& row : rows) {
        QLabel* label = CategoryLabel(page, row.labelName, row.caption, top);
        this->*row.label = label;
        this->*row.list = DepartmentList(page, row.listName, label, top);
        Hint(page, row.hint, top);
        top += RowHeight;
    }
    top += 4;

    Kaydetbtn = new QPushButton(QStringLiteral("Ayarları Kaydet"), page);
    Kaydetbtn->setObjectName(QStringLiteral("Kaydetbtn"));
    Kaydetbtn->setGeometry(12, top, 185, 23);
    Body(page, QStringLiteral("Seçim işlemi bittikten sonra kaydedin."), QRect(206, top, 300, 23))
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    M_Log = new QPlainTextEdit(page);
    M_Log->setObjectName(QStringLiteral("M_Log"));
    M_Log->setVisible(false);

    connect(SeSkinButton1, &QPushButton::clicked, this, [this] { Handle([this] { SeSkinButton1Click(); }); });
    connect(Kaydetbtn, &QPushButton::clicked, this, [this] { Handle([this] { KaydetbtnClick(); }); });
    SetDepartmentControlsEnabled(false);
}
