/*
 * Builds the wizard page where the register is paired, its departments are matched to six sales
 * categories and the mapping is saved. The page only shows and edits the DepartmentMapping it is
 * given. Each list writes the user's pick into the mapping with Choose, and the mapping's Changed
 * signal redraws every list through ShowMapping. Pairing runs through PairingAction in the
 * connector folder; success unlocks the mapping, and other results end in a notice or in silence.
 * Next does not depend on any of this and always opens the switch-over program and switches the
 * host system over.
 */
#include "ui/PairingPage.h"

#include "app/HostPrograms.h"
#include "app/RunContext.h"
#include "base/DiagnosticLog.h"
#include "db/DepartmentMapping.h"
#include "db/HostSwitchOver.h"
#include "db/RegisterList.h"
#include "platform/connector_folder.h"
#include "register/ConnectorFiles.h"
#include "ui/ComboBoxEntries.h"
#include "ui/FormParts.h"
#include "ui/HandlerGuard.h"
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

// Rows start below the instructions, which end at 132 + 76 = 208. Each row is 21 tall with 5
// pixels between, so the loop leaves top at 212 + 6 × 26 = 368, and the save button, 4 lower, sits
// at 372.
constexpr int FirstRowTop = 212;
constexpr int RowHeight = 26;

// The six sales categories, top to bottom: label, list and the tax rate to choose.
struct CategoryRow {
    const char* labelName;
    const char* caption;
    const char* listName;
    const char* hint;
};
// Indexed by category number up to DepartmentMapping::CategoryCount, so it needs at least that
// many rows. The row at index n labels category n of the mapping.
constexpr CategoryRow CategoryRows[] = {
    {"employeeContributionLabel", "H.K.Payı Çalışan :", "employeeContributionList", "%10 KDV Seçiniz"},
    {"retireeContributionLabel", "H.K.Payı Emekli :", "retireeContributionList", "%10 KDV Seçiniz"},
    {"drugPriceDifferenceLabel", "İlaç Farkı :", "drugPriceDifferenceList", "%10 KDV Seçiniz"},
    {"drugLabel", "İlaç %10 :", "drugList", "%10 KDV Seçiniz"},
    {"perfumeryLabel", "İtriyat %20 :", "perfumeryList", "%20 KDV Seçiniz"},
    {"foodSupplementLabel", "Takviye Edici Gıda %1 :", "foodSupplementList", "%1 KDV Seçiniz"},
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
    // The hint column starts at 308, right of the list that ends at 178 + 121 = 299.
    QLabel* hint = Body(page, QString::fromUtf8(row.hint), QRect(308, top, 200, 21));
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// m_pairing is parented to the page and takes the log writer by move.
PairingPage::PairingPage(WizardNavigation& navigation, HandlerGuard& handlers, RegisterList& registers,
                         DepartmentMapping& mapping, SqlQuery& hostStatements, const DiagnosticLog& log,
                         PairingAction::Log writeLog)
    : WizardPage("pairingPage", navigation, handlers), m_registers(registers), m_mapping(mapping),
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

    startPairingButton = new QPushButton(QStringLiteral("Eşleştirmeyi Başlat"), this);
    startPairingButton->setObjectName(QStringLiteral("startPairingButton"));
    startPairingButton->setGeometry(12, 92, 160, 25);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(12, 124, 496, 4);

    mappingInstructions =
        Body(this,
             QStringLiteral("Eşleşme başarılı olduğunda aşağıdaki bölümden eksiksiz departman seçimini yapın. "
                            "Lütfen seçimi doğru yapınız. \n\nÖNEMLİ: Birden fazla yazarkasanız varsa "
                            "yazarkasa içerisinden Departman sırası ve KDV sırası aynı olmalıdır."),
             QRect(12, 132, 496, 76));
    mappingInstructions->setObjectName(QStringLiteral("mappingInstructions"));

    int top = FirstRowTop;
    // category is captured by value, so each list reports into its own slot; position is the
    // list's new index.
    for (int category = 0; category < DepartmentMapping::CategoryCount; ++category) {
        const CategoryRow& row = CategoryRows[category];
        // Each label is made before its list, which needs it for its accessible name and as its
        // buddy.
        m_categoryLabels[category] = CategoryLabel(this, row, top);
        m_departmentLists[category] = DepartmentList(this, row, m_categoryLabels[category], top);
        Hint(this, row, top);
        connect(m_departmentLists[category], &QComboBox::currentIndexChanged, this,
                [this, category](int position) { m_mapping.Choose(category, position); });
        top += RowHeight;
    }
    top += 4;

    saveMappingButton = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    saveMappingButton->setObjectName(QStringLiteral("saveMappingButton"));
    saveMappingButton->setGeometry(12, top, 185, 23);
    Body(this, QStringLiteral("Seçim işlemi bittikten sonra kaydedin."), QRect(206, top, 300, 23))
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    logView = new QPlainTextEdit(this);
    logView->setObjectName(QStringLiteral("logView"));
    // Hidden, yet kept in step with the diagnostic log: it starts with the lines logged so far and
    // appends each new one.
    logView->setVisible(false);
    logView->setPlainText(m_log.Lines().join(QLatin1Char('\n')));
    connect(&m_log, &DiagnosticLog::lineAdded, logView, &QPlainTextEdit::appendPlainText);

    m_handlers.Connect(startPairingButton, &QPushButton::clicked, [this] { onStartPairingClicked(); });
    m_handlers.Connect(saveMappingButton, &QPushButton::clicked, [this] { onSaveMappingClicked(); });
    connect(&m_mapping, &DepartmentMapping::Changed, this, &PairingPage::ShowMapping);
    // Draws the mapping as it stands when the page is built, before any Changed arrives.
    ShowMapping();
}

// The lists, their labels and the save button as the mapping stands: its departments and choices,
// all usable together or all greyed out.
void PairingPage::ShowMapping()
{
    const QStringList& departments = m_mapping.Departments();
    for (int category = 0; category < DepartmentMapping::CategoryCount; ++category) {
        QComboBox* list = m_departmentLists[category];
        // The blocker also keeps clear(), which moves the index to -1, from reporting that index
        // to Choose.
        const QSignalBlocker quiet(list); // showing the model's choice is no choice of the user
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        // The entries are rebuilt only when the department names differ, so a Changed that only
        // moves choices leaves the lists' items in place.
        if (shown != departments) {
            list->clear();
            list->addItems(departments);
        }
        // The list then shows the mapping's stored choice for this category, with signals still
        // blocked.
        list->setCurrentIndex(m_mapping.Chosen()[category]);
    }
    const bool editable = m_mapping.Editable();
    for (int category = 0; category < DepartmentMapping::CategoryCount; ++category) {
        m_departmentLists[category]->setEnabled(editable);
        m_categoryLabels[category]->setEnabled(editable);
    }
    // The save button is usable only while the mapping is editable, so a locked mapping cannot be
    // saved from here.
    saveMappingButton->setEnabled(editable);
}

void PairingPage::onStartPairingClicked()
{
    // Without an active, non-empty register list the click does nothing, not even a notice.
    if (!m_registers.Active() || m_registers.IsEmpty())
        return;
    // One action at a time: a second one would stop the connector this one is waiting for.
    startPairingButton->setEnabled(false);
    // The guard enables the button again on every way out of this method.
    const auto restore = qScopeGuard([this] { startPairingButton->setEnabled(true); });

    // The connector folder is stored in the run context before the action runs with it.
    TheRunContext->AppFolder = QString::fromStdString(platform::ConnectorFolder());
    const PairingResult result = m_pairing.Run(TheRunContext->AppFolder);
    // Paired is the one result that unlocks the mapping; every other result goes to ReportFailure.
    if (result == PairingResult::Paired)
        m_mapping.UnlockAfterDownload();
    else
        ReportFailure(result);
}

void PairingPage::ReportFailure(PairingResult result)
{
    // CommandNotWritten and DepartmentsNotReceived share one notice; the remaining results pass
    // without one.
    switch (result) {
    case PairingResult::ProgramMissing:
        TheRunContext->ShowMessageDialog(QStringLiteral("Eksik Dosya"), QStringLiteral("Entegrason dosyası"),
                                         QStringLiteral("bulunamadı."), 2);
        break;
    case PairingResult::TimedOut:
        TheRunContext->ShowMessageDialog(QStringLiteral("Eşleşme Hatası"), QStringLiteral("Eşleşme başarısız."),
                                         QString(), 2);
        break;
    case PairingResult::CommandNotWritten:
    case PairingResult::DepartmentsNotReceived:
        TheRunContext->ShowMessageDialog(QStringLiteral("Departman"), QStringLiteral("Departman alınamadı."), QString(),
                                         2);
        break;
    case PairingResult::PairingRefused:     // the connector's answer is in the log
    case PairingResult::DepartmentsRefused: // so is this one
    case PairingResult::Cancelled:          // the window is closing
    case PairingResult::Paired:
        break;
    }
}

void PairingPage::onSaveMappingClicked()
{
    // Only an incomplete mapping is reported; any other save result passes without a notice.
    if (m_mapping.SaveDepartmentMapping() == DepartmentMapping::SaveResult::Incomplete)
        TheRunContext->ShowMessageDialog(QStringLiteral("Eksik Seçim"), QStringLiteral("Entegrason için"),
                                         QStringLiteral("tümünü seçmelisiniz."), 2);
}

NextStep PairingPage::Next()
{
    // Whatever happened on this page before: the program is started and every row switched over.
    OpenHostProgram(QLatin1String(connector_files::SwitchOverProgram));
    // Runs after the program is opened, with the host statements the page was given.
    SwitchHostSystemOver(m_hostStatements);
    return NextStep::NextPage;
}
