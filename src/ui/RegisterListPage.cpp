/*
 * Builds the register-list page and keeps its grid in step with the shared register list in both
 * directions. A filtering proxy model cuts the list down to the serial-number and status columns
 * and gives them display titles. ConnectRegisterList binds the proxy, sizes the columns after each
 * reset and mirrors the list's current row into the grid, while a row the user picks becomes the
 * list's current row. The add and delete buttons change the list and ask the department mapping to
 * refresh. Next confirms the chosen serial in a dialog before moving on.
 */
#include "ui/RegisterListPage.h"

#include "app/RunContext.h"
#include "app/ShowAndWait.h"
#include "db/DepartmentMapping.h"
#include "db/RegisterAddition.h"
#include "db/RegisterList.h"
#include "db/TableNames.h"
#include "ui/AddRegisterDialog.h"
#include "ui/HandlerGuard.h"
#include "ui/StandardDialogs.h"
#include "ui/WizardStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

using namespace wizard_style;

namespace {

// Column titles the grid shows; SizeRegisterColumns finds its columns by these same strings, so a
// title changed here is followed there.
const QString SerialTitle = QStringLiteral("Sicil No");
const QString StateTitle = QStringLiteral("Durumu");

// The register list as the grid shows it: only the columns SeriNo and Durumu, titled "Sicil No" and
// "Durumu", every row in the list's order. The other columns are left out of the model rather than
// hidden in the grid, so that a screen reader does not announce them either.
class RegisterGridModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Replaces the horizontal display title of a kept column with its display title; every other
    // role, orientation or unmatched column passes through from the source model.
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
        // Searches by displayed title, so it does not depend on the position of the columns in the
        // source table.
        for (int column = 0; column < columnCount(); ++column)
            if (headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return column;
        return -1;
    }

protected:
    // A source column survives only if Title recognises its header. Rows are not filtered, so the
    // grid has every row of the list in its order.
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex&) const override
    {
        return !Title(sourceModel()->headerData(sourceColumn, Qt::Horizontal, Qt::DisplayRole)).isEmpty();
    }

private:
    // The title of a column of Incenico that the grid shows, empty for the others.
    static QString Title(const QVariant& columnName)
    {
        const QString column = columnName.toString();
        // Compared without regard to case, so the header may come in any capitalisation of the
        // table's column name.
        if (column.compare(table_names::SerialNumber, Qt::CaseInsensitive) == 0)
            return SerialTitle;
        if (column.compare(table_names::Status, Qt::CaseInsensitive) == 0)
            return StateTitle;
        return {};
    }
};

// Read-only grid at a fixed place left of the picture, one whole row selected at a time and no row
// numbers.
QTableView* RegisterGrid(QWidget* page)
{
    auto* grid = new QTableView(page);
    grid->setObjectName(QStringLiteral("registerGrid"));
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
    // Before the grid has been laid out its viewport has no width, so 237 is used; otherwise the
    // frame on both sides is taken off the widget's width.
    const int available = grid->viewport()->width() > 0 ? grid->width() - 2 * grid->frameWidth() : 237;
    // Both widths are set: the header's stretch alone would leave the first column at its default.
    const int serialWidth = available * 149 / (149 + 60);
    // Column returns -1 for a missing title; that column is then left alone.
    if (serial >= 0)
        grid->setColumnWidth(serial, serialWidth);
    if (state >= 0)
        grid->setColumnWidth(state, available - serialWidth);
}

// Each button is 56x23 at x offset `left` within the strip; Build places the two 62 pixels apart.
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
    : WizardPage("registerListPage", navigation, handlers), m_registers(registers), m_mapping(mapping)
{}

void RegisterListPage::Build()
{
    Heading(this, QStringLiteral("Yazarkasa Sicil Numarası"), 16)->setObjectName(QStringLiteral("heading"));
    Body(this, QStringLiteral("Lütfen yazarkasanın altında yer alan sicil numarasını seçiniz:"), QRect(12, 34, 496, 20),
         false);

    registerGrid = RegisterGrid(this);
    serialLabelPicture =
        Picture(this, "serialLabelPicture", QRect(262, 60, 246, 328), QStringLiteral("register-serial-label"));

    // The buttons sit in their own strip under the grid, so their coordinates are relative to that
    // strip.
    listButtons = new QWidget(this);
    listButtons->setObjectName(QStringLiteral("listButtons"));
    listButtons->setGeometry(12, 392, 239, 27);
    addButton = ListButton(listButtons, "addButton", QStringLiteral("Ekle"), 0);
    deleteButton = ListButton(listButtons, "deleteButton", QStringLiteral("Sil"), 62);
    m_handlers.Connect(addButton, &QPushButton::clicked, [this] { onAddClicked(); });
    m_handlers.Connect(deleteButton, &QPushButton::clicked, [this] { onDeleteClicked(); });

    // Called last, because it needs registerGrid to exist.
    ConnectRegisterList();
}

// Binds the grid to the register list: it shows the selected register, and a row chosen in it
// becomes the selected register.
void RegisterListPage::ConnectRegisterList()
{
    // The proxy belongs to the page; the register list itself is shared and is only referred to.
    auto* model = new RegisterGridModel(this);
    model->setSourceModel(&m_registers);
    registerGrid->setModel(model);
    SizeRegisterColumns(registerGrid);
    // A reset clears the grid's selection and header sizes, so the widths and the current row are
    // restored after each one.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        SizeRegisterColumns(registerGrid);
        ShowCurrentRegisterInGrid();
    });
    connect(registerGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Breaks the loop with ShowCurrentRegisterInGrid: when the grid is moved to the
                // list's own row, the rows already match and nothing is written back to the list.
                if (current.isValid() && current.row() != m_registers.CurrentRow())
                    m_handlers.Run([&] { m_registers.SetCurrentRow(current.row()); });
            });
    // Any DataChange from the list re-applies its current row to the grid.
    connect(&m_registers, &RegisterList::DataChange, this, [this] { ShowCurrentRegisterInGrid(); });
    ShowCurrentRegisterInGrid();
}

void RegisterListPage::ShowCurrentRegisterInGrid()
{
    const int row = m_registers.CurrentRow();
    QAbstractItemModel* model = registerGrid->model();
    // Nothing to show without a model, with no current row (-1), or with a row past the grid's
    // end.
    if (!model || row < 0 || row >= model->rowCount())
        return;
    // The current index is set only when it differs, so currentRowChanged does not fire
    // needlessly; selectRow then marks the whole row.
    if (registerGrid->currentIndex().row() != row)
        registerGrid->setCurrentIndex(model->index(row, 0));
    registerGrid->selectRow(row);
}

void RegisterListPage::Entered()
{
    m_navigation.ShowBack(true);
    m_navigation.SetNext(QStringLiteral("İleri"), true);
}

void RegisterListPage::onAddClicked()
{
    // On a computer kind that may not add registers, the refusal's two lines are shown and no
    // dialog opens.
    if (!MayAddRegisters(TheRunContext->Settings->computerKind)) {
        const RegisterRefusal refused = NotTheMainComputer();
        TheRunContext->ShowMessageDialog(QStringLiteral("Ana Makine"), refused.line1, refused.line2, 2);
        return;
    }
    // Created on first use, or again if it no longer exists, with a callback that refreshes the
    // department mapping page.
    if (TheAddRegisterDialog.isNull())
        TheAddRegisterDialog = new AddRegisterDialog(
            m_registers, [this] { m_mapping.RefreshDepartmentPage(); }, this);
    // Modal to the wizard: the wizard waits, and cannot be used, until the dialog has closed.
    TheAddRegisterDialog->setWindowModality(Qt::WindowModal);
    ShowAndWait(TheAddRegisterDialog);
}

void RegisterListPage::onDeleteClicked()
{
    // Nothing to delete when the list is inactive or empty.
    if (!m_registers.Active() || m_registers.IsEmpty())
        return;
    // The current register is deleted only on Yes; the mapping page is refreshed either way.
    if (AskYesNo(this, QStringLiteral("Bu Seri No silinsin mi?"), QStringLiteral("Onyra Pos Seri No")))
        m_registers.DeleteCurrent();
    m_mapping.RefreshDepartmentPage();
}

NextStep RegisterListPage::Next()
{
    // An inactive or empty list gives an empty serial, so the message begins with the fixed text
    // alone.
    const QString serial =
        m_registers.Active() && !m_registers.IsEmpty() ? m_registers.FieldByName(table_names::SerialNumber) : QString();
    // Only a dialog result of 1 goes on; any other answer keeps the wizard on this page.
    if (TheRunContext->ShowMessageDialog(QStringLiteral("Sicil No"), serial + QStringLiteral(" seçili sicil numaralı"),
                                         QStringLiteral("yazarkasaya işlem yapılacaktır."), 1) != 1)
        return NextStep::Stay;
    // The department mapping is refreshed before the wizard moves on.
    m_mapping.RefreshDepartmentPage();
    return NextStep::NextPage;
}
