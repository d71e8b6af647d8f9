#include "ui/PairingPage.h"

#include "app/NortalisUnit.h"
#include "db/DepartmentMapping.h"
#include "db/HostSwitchOver.h"
#include "db/RegisterList.h"
#include "platform/connector_folder.h"
#include "register/DiagnosticLog.h"
#include "ui/ComboBoxEntries.h"
#include "ui/FormParts.h"
#include "ui/HandlerGuard.h"
#include "ui/HostPrograms.h"
#include "ui/WizardStyle.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

using namespace wizard_style;

namespace {

constexpr int FirstRowTop = 212;
constexpr int RowHeight = 26;

// The six sales categories, top to bottom: label, list and the tax rate to choose.
struct CategoryRow {
    const char* labelName;
    const char* caption;
    const char* listName;
    const char* hint;
};
constexpr CategoryRow CategoryRows[] = {
    {"Label39", "H.K.Payı Çalışan :", "CBKsm1", "%10 KDV Seçiniz"},
    {"Label38", "H.K.Payı Emekli :", "CBKsm2", "%10 KDV Seçiniz"},
    {"Label37", "İlaç Farkı :", "CBKsm3", "%10 KDV Seçiniz"},
    {"Label36", "İlaç %10 :", "CBKsm4", "%10 KDV Seçiniz"},
    {"Label35", "İtriyat %20 :", "CBKsm5", "%20 KDV Seçiniz"},
    {"Label34", "Takviye Edici Gıda %1 :", "CBKsm6", "%1 KDV Seçiniz"},
};

QLabel* CategoryLabel(QWidget* page, const CategoryRow& row, int top)
{
    auto* label = new QLabel(QString::fromUtf8(row.caption), page);
    label->setObjectName(QLatin1String(row.labelName));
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

QComboBox* DepartmentList(QWidget* page, const CategoryRow& row, QLabel* label, int top)
{
    auto* list = new QComboBox(page); // pick-only: not editable
    list->setObjectName(QLatin1String(row.listName));
    list->setAccessibleName(form_parts::FieldName(label->text()));
    list->setGeometry(178, top, 121, 21);
    // The rate at the end of a long department name is what the hint asks to match: the opened list
    // shows the entries whole.
    ShowWholeEntries(list);
    label->setBuddy(list);
    return list;
}

void Hint(QWidget* page, const CategoryRow& row, int top)
{
    QLabel* hint = Body(page, QString::fromUtf8(row.hint), QRect(308, top, 200, 21));
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

PairingPage::PairingPage(WizardNavigation& navigation, HandlerGuard& handlers, RegisterList& registers,
                         DepartmentMapping& mapping, SqlQuery& hostStatements, const DiagnosticLog& log,
                         PairingAction::Log writeLog)
    : WizardPage("cxTabSheet12", navigation, handlers), m_registers(registers), m_mapping(mapping),
      m_hostStatements(hostStatements), m_log(log), m_pairing(std::move(writeLog), this)
{
    // A pairing waiting for the connector ends when the window is closed.
    connect(&handlers, &HandlerGuard::closing, &m_pairing, &PairingAction::Cancel);
}

void PairingPage::Build()
{
    Heading(this, QStringLiteral("Yazarkasa ile eşleşme ve departman seçimi"));
    Body(this,
         QStringLiteral("Yazarkasa ekranını satış konuma getirin. Sonra aşağıdaki \"Eşleştirmeyi Başlat\" işlemini "
                        "başlatın. Ayarlar doğru ise cihaza erişim gerçekleşecek."),
         QRect(12, 40, 496, 50));

    SeSkinButton1 = new QPushButton(QStringLiteral("Eşleştirmeyi Başlat"), this);
    SeSkinButton1->setObjectName(QStringLiteral("SeSkinButton1"));
    SeSkinButton1->setGeometry(12, 92, 160, 25);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(12, 124, 496, 4);

    Label42 = Body(this,
                   QStringLiteral("Eşleşme başarılı olduğunda aşağıdaki bölümden eksiksiz departman seçimini yapın. "
                                  "Lütfen seçimi doğru yapınız. \n\nÖNEMLİ: Birden fazla yazarkasanız varsa "
                                  "yazarkasa içerisinden Departman sırası ve KDV sırası aynı olmalıdır."),
                   QRect(12, 132, 496, 76));
    Label42->setObjectName(QStringLiteral("Label42"));

    int top = FirstRowTop;
    for (int category = 0; category < DepartmentMapping::CategoryCount; ++category) {
        const CategoryRow& row = CategoryRows[category];
        m_categoryLabels[category] = CategoryLabel(this, row, top);
        m_departmentLists[category] = DepartmentList(this, row, m_categoryLabels[category], top);
        Hint(this, row, top);
        connect(m_departmentLists[category], &QComboBox::currentIndexChanged, this,
                [this, category](int position) { m_mapping.Choose(category, position); });
        top += RowHeight;
    }
    top += 4;

    Kaydetbtn = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    Kaydetbtn->setObjectName(QStringLiteral("Kaydetbtn"));
    Kaydetbtn->setGeometry(12, top, 185, 23);
    Body(this, QStringLiteral("Seçim işlemi bittikten sonra kaydedin."), QRect(206, top, 300, 23))
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    M_Log = new QPlainTextEdit(this);
    M_Log->setObjectName(QStringLiteral("M_Log"));
    M_Log->setVisible(false);
    M_Log->setPlainText(m_log.Lines().join(QLatin1Char('\n')));
    connect(&m_log, &DiagnosticLog::lineAdded, M_Log, &QPlainTextEdit::appendPlainText);

    m_handlers.Connect(SeSkinButton1, &QPushButton::clicked, [this] { SeSkinButton1Click(); });
    m_handlers.Connect(Kaydetbtn, &QPushButton::clicked, [this] { KaydetbtnClick(); });
    connect(&m_mapping, &DepartmentMapping::Changed, this, &PairingPage::ShowMapping);
    ShowMapping();
}

// The lists, their labels and the save button as the mapping stands: its departments and choices,
// all usable together or all greyed out.
void PairingPage::ShowMapping()
{
    const QStringList& departments = m_mapping.Departments();
    for (int category = 0; category < DepartmentMapping::CategoryCount; ++category) {
        QComboBox* list = m_departmentLists[category];
        const QSignalBlocker quiet(list); // showing the model's choice is no choice of the user
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        if (shown != departments) {
            list->clear();
            list->addItems(departments);
        }
        list->setCurrentIndex(m_mapping.Chosen()[category]);
    }
    const bool editable = m_mapping.Editable();
    for (int category = 0; category < DepartmentMapping::CategoryCount; ++category) {
        m_departmentLists[category]->setEnabled(editable);
        m_categoryLabels[category]->setEnabled(editable);
    }
    Kaydetbtn->setEnabled(editable);
}

void PairingPage::SeSkinButton1Click()
{
    if (!m_registers.Active() || m_registers.IsEmpty())
        return;
    // One action at a time: a second one would stop the connector this one is waiting for.
    SeSkinButton1->setEnabled(false);
    const auto restore = qScopeGuard([this] { SeSkinButton1->setEnabled(true); });

    Vessa->AppFolder = QString::fromStdString(platform::ConnectorFolder());
    const PairingResult result = m_pairing.Run(Vessa->AppFolder);
    if (result == PairingResult::Paired)
        m_mapping.UnlockAfterDownload();
    else
        ReportFailure(result);
}

void PairingPage::ReportFailure(PairingResult result)
{
    switch (result) {
    case PairingResult::ProgramMissing:
        Vessa->ShowMessageDialog(QStringLiteral("Eksik Dosya"), QStringLiteral("Entegrason dosyası"),
                                 QStringLiteral("bulunamadı."), 2);
        break;
    case PairingResult::TimedOut:
        Vessa->ShowMessageDialog(QStringLiteral("Eşleşme Hatası"), QStringLiteral("Eşleşme başarısız."), QString(), 2);
        break;
    case PairingResult::CommandNotWritten:
    case PairingResult::DepartmentsNotReceived:
        Vessa->ShowMessageDialog(QStringLiteral("Departman"), QStringLiteral("Departman alınamadı."), QString(), 2);
        break;
    case PairingResult::Refused:   // the connector's answer is in the log
    case PairingResult::Cancelled: // the window is closing
    case PairingResult::Paired:
        break;
    }
}

void PairingPage::KaydetbtnClick()
{
    if (m_mapping.SaveDepartmentMapping() == DepartmentMapping::SaveResult::Incomplete)
        Vessa->ShowMessageDialog(QStringLiteral("Eksik Seçim"), QStringLiteral("Entegrason için"),
                                 QStringLiteral("tümünü seçmelisiniz."), 2);
}

NextStep PairingPage::Next()
{
    // Whatever happened on this page before: the program is started and every row switched over.
    OpenHostProgram(QStringLiteral("Holvar.exe"));
    SwitchHostSystemOver(m_hostStatements);
    return NextStep::NextPage;
}
