// Page 2 of the wizard: the list of cash registers, adding and deleting one, and confirming the
// register the rest of the wizard works on.
#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"
#include "ui/ErrorGuard.h"
#include "ui/KurulumFormUnit.h"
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

} // namespace

void TKurulumForm::BuildRegisterListPage()
{
    QWidget* page = Sheet(2);
    Heading(page, QStringLiteral("Yazarkasa Sicil Numarası"), 16)->setObjectName(QStringLiteral("Label10"));
    Body(page, QStringLiteral("Lütfen yazarkasanın altında yer alan sicil numarasını seçiniz:"), QRect(12, 34, 496, 20),
         false);

    DBGridEh1 = RegisterGrid(page);
    Image1 = Picture(page, "Image1", QRect(262, 60, 246, 328), QStringLiteral("register-serial-label"));

    Panel4 = new QWidget(page);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(12, 392, 239, 27);
    SeSkinButton5 = new QPushButton(QStringLiteral("Ekle"), Panel4);
    SeSkinButton5->setObjectName(QStringLiteral("SeSkinButton5"));
    SeSkinButton5->setGeometry(0, 2, 56, 23);
    SeSkinButton12 = new QPushButton(QStringLiteral("Sil"), Panel4);
    SeSkinButton12->setObjectName(QStringLiteral("SeSkinButton12"));
    SeSkinButton12->setGeometry(62, 2, 56, 23);
    connect(SeSkinButton5, &QPushButton::clicked, this, [this] { Handle([this] { SeSkinButton5Click(); }); });
    connect(SeSkinButton12, &QPushButton::clicked, this, [this] { Handle([this] { SeSkinButton12Click(); }); });

    ConnectRegisterList();
}

// Binds the grid and the department page to the data module's register list.
void TKurulumForm::ConnectRegisterList()
{
    if (!DBForm)
        return;
    RegisterList& registers = DBForm->AyarDB;
    auto* model = new RegisterGridModel(this);
    model->setSourceModel(&registers);
    DBGridEh1->setModel(model);
    SizeRegisterColumns(DBGridEh1);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        SizeRegisterColumns(DBGridEh1);
        ShowCurrentRegisterInGrid();
    });
    // Selecting a row in the grid selects the register.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, &registers](const QModelIndex& current) {
                if (current.isValid() && current.row() != registers.CurrentRow())
                    Guarded(this, [&] { registers.SetCurrentRow(current.row()); });
            });
    connect(&registers, &RegisterList::DataChange, this, [this] {
        ShowCurrentRegisterInGrid();
        DataSource1DataChange();
    });
}

void TKurulumForm::ShowCurrentRegisterInGrid()
{
    const int row = DBForm ? DBForm->AyarDB.CurrentRow() : -1;
    QAbstractItemModel* model = DBGridEh1->model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    if (DBGridEh1->currentIndex().row() != row)
        DBGridEh1->setCurrentIndex(model->index(row, 0));
    DBGridEh1->selectRow(row);
}

void TKurulumForm::SeSkinButton5Click()
{
    if (Vessa->Baglanti->Tur != QLatin1String("1")) {
        Vessa->ShowMessageDialog(QStringLiteral("Ana Makine"), QStringLiteral("Lütfen ana makinede ekleyiniz !"),
                                 QString(), 2);
        return;
    }
    if (SeriNoForm.isNull())
        SeriNoForm = new TSeriNoForm(this);
    SeriNoForm->exec(); // the wizard waits until the dialog has closed
}

void TKurulumForm::SeSkinButton12Click()
{
    RegisterList& registers = DBForm->AyarDB;
    if (!registers.Active() || registers.IsEmpty())
        return;
    if (AskYesNo(this, QStringLiteral("Bu Seri No silinsin mi?"), QStringLiteral("Onyra Pos Seri No")))
        registers.DeleteCurrent();
    RefreshDepartmentPage();
}

bool TKurulumForm::ConfirmSelectedRegister()
{
    const RegisterList* registers = DBForm ? &DBForm->AyarDB : nullptr;
    const QString serial = registers && registers->Active() && !registers->IsEmpty()
                               ? registers->FieldByName(QStringLiteral("SeriNo"))
                               : QString();
    return Vessa->ShowMessageDialog(QStringLiteral("Sicil No"), serial + QStringLiteral(" seçili sicil numaralı"),
                                    QStringLiteral("yazarkasaya işlem yapılacaktır."), 1) == 1;
}
