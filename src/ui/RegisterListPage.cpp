#include "ui/RegisterListPage.h"

#include "app/NortalisUnit.h"
#include "app/ShowAndWait.h"
#include "db/DepartmentMapping.h"
#include "db/RegisterList.h"
#include "ui/HandlerGuard.h"
#include "ui/SeriNoFormUnit.h"
#include "ui/StandardDialogs.h"
#include "ui/WizardStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

using namespace wizard_style;

namespace {

const QString SerialTitle = QStringLiteral("Sicil No");
const QString StateTitle = QStringLiteral("Durumu");

// The register list as the grid shows it: only the columns SeriNo and Durumu, titled "Sicil No" and
// "Durumu", every row in the list's order. The other columns are left out of the model rather than
// hidden in the grid, so that a screen reader does not announce them either.
class RegisterGridModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString title = Title(QSortFilterProxyModel::headerData(section, orientation, role));
            if (!title.isEmpty())
                return title;
        }
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

    // The grid's column titled `title`; -1 when there is none.
    int Column(const QString& title) const
    {
        for (int column = 0; column < columnCount(); ++column)
            if (headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return column;
        return -1;
    }

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex&) const override
    {
        return !Title(sourceModel()->headerData(sourceColumn, Qt::Horizontal, Qt::DisplayRole)).isEmpty();
    }

private:
    // The title of a column of Incenico that the grid shows, empty for the others.
    static QString Title(const QVariant& columnName)
    {
        const QString column = columnName.toString();
        if (column.compare(QLatin1String("SeriNo"), Qt::CaseInsensitive) == 0)
            return SerialTitle;
        if (column.compare(QLatin1String("Durumu"), Qt::CaseInsensitive) == 0)
            return StateTitle;
        return {};
    }
};

QTableView* RegisterGrid(QWidget* page)
{
    auto* grid = new QTableView(page);
    grid->setObjectName(QStringLiteral("DBGridEh1"));
    grid->setAccessibleName(QStringLiteral("Yazarkasa listesi"));
    grid->setGeometry(12, 60, 239, 328);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(true);
    QFont cells(QStringLiteral("Tahoma"));
    cells.setPixelSize(16);
    grid->setFont(cells);
    QFont titles(QStringLiteral("MS Sans Serif"));
    titles.setPixelSize(11);
    grid->horizontalHeader()->setFont(titles);
    // The selected register stays marked while another control has the focus.
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    grid->setPalette(palette);
    return grid;
}

// The two columns, 149 and 60 wide, fitted to the grid's width.
void SizeRegisterColumns(QTableView* grid)
{
    const auto* model = static_cast<const RegisterGridModel*>(grid->model());
    const int serial = model->Column(SerialTitle);
    const int state = model->Column(StateTitle);
    const int available = grid->viewport()->width() > 0 ? grid->width() - 2 * grid->frameWidth() : 237;
    // Both widths are set: the header's stretch alone would leave the first column at its default.
    const int serialWidth = available * 149 / (149 + 60);
    if (serial >= 0)
        grid->setColumnWidth(serial, serialWidth);
    if (state >= 0)
        grid->setColumnWidth(state, available - serialWidth);
}

QPushButton* ListButton(QWidget* panel, const char* name, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 2, 56, 23);
    return button;
}

} // namespace

RegisterListPage::RegisterListPage(WizardNavigation& navigation, HandlerGuard& handlers, RegisterList& registers,
                                   DepartmentMapping& mapping)
    : WizardPage("cxTabSheet3", navigation, handlers), m_registers(registers), m_mapping(mapping)
{}

void RegisterListPage::Build()
{
    Heading(this, QStringLiteral("Yazarkasa Sicil Numarası"), 16)->setObjectName(QStringLiteral("Label10"));
    Body(this, QStringLiteral("Lütfen yazarkasanın altında yer alan sicil numarasını seçiniz:"), QRect(12, 34, 496, 20),
         false);

    DBGridEh1 = RegisterGrid(this);
    Image1 = Picture(this, "Image1", QRect(262, 60, 246, 328), QStringLiteral("register-serial-label"));

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(12, 392, 239, 27);
    SeSkinButton5 = ListButton(Panel4, "SeSkinButton5", QStringLiteral("Ekle"), 0);
    SeSkinButton12 = ListButton(Panel4, "SeSkinButton12", QStringLiteral("Sil"), 62);
    m_handlers.Connect(SeSkinButton5, &QPushButton::clicked, [this] { SeSkinButton5Click(); });
    m_handlers.Connect(SeSkinButton12, &QPushButton::clicked, [this] { SeSkinButton12Click(); });

    ConnectRegisterList();
}

// Binds the grid to the register list: it shows the selected register, and a row chosen in it
// becomes the selected register.
void RegisterListPage::ConnectRegisterList()
{
    auto* model = new RegisterGridModel(this);
    model->setSourceModel(&m_registers);
    DBGridEh1->setModel(model);
    SizeRegisterColumns(DBGridEh1);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        SizeRegisterColumns(DBGridEh1);
        ShowCurrentRegisterInGrid();
    });
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != m_registers.CurrentRow())
                    m_handlers.Run([&] { m_registers.SetCurrentRow(current.row()); });
            });
    connect(&m_registers, &RegisterList::DataChange, this, [this] { ShowCurrentRegisterInGrid(); });
    ShowCurrentRegisterInGrid();
}

void RegisterListPage::ShowCurrentRegisterInGrid()
{
    const int row = m_registers.CurrentRow();
    QAbstractItemModel* model = DBGridEh1->model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    if (DBGridEh1->currentIndex().row() != row)
        DBGridEh1->setCurrentIndex(model->index(row, 0));
    DBGridEh1->selectRow(row);
}

void RegisterListPage::Entered()
{
    m_navigation.ShowBack(true);
    m_navigation.SetNext(QStringLiteral("İleri"), true);
}

void RegisterListPage::SeSkinButton5Click()
{
    if (Vessa->Baglanti->Tur != QLatin1String("1")) {
        Vessa->ShowMessageDialog(QStringLiteral("Ana Makine"), QStringLiteral("Lütfen ana makinede ekleyiniz !"),
                                 QString(), 2);
        return;
    }
    if (SeriNoForm.isNull())
        SeriNoForm = new TSeriNoForm(
            m_registers, [this] { m_mapping.RefreshDepartmentPage(); }, this);
    // Modal to the wizard: the wizard waits, and cannot be used, until the dialog has closed.
    SeriNoForm->setWindowModality(Qt::WindowModal);
    ShowAndWait(SeriNoForm);
}

void RegisterListPage::SeSkinButton12Click()
{
    if (!m_registers.Active() || m_registers.IsEmpty())
        return;
    if (AskYesNo(this, QStringLiteral("Bu Seri No silinsin mi?"), QStringLiteral("Onyra Pos Seri No")))
        m_registers.DeleteCurrent();
    m_mapping.RefreshDepartmentPage();
}

NextStep RegisterListPage::Next()
{
    const QString serial =
        m_registers.Active() && !m_registers.IsEmpty() ? m_registers.FieldByName(QStringLiteral("SeriNo")) : QString();
    if (Vessa->ShowMessageDialog(QStringLiteral("Sicil No"), serial + QStringLiteral(" seçili sicil numaralı"),
                                 QStringLiteral("yazarkasaya işlem yapılacaktır."), 1) != 1)
        return NextStep::Stay;
    m_mapping.RefreshDepartmentPage();
    return NextStep::NextPage;
}
