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
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace wizard_style;

namespace {

// The register list as the grid shows it: the column titles "Sicil No" and "Durumu".
class RegisterGridModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString column = QIdentityProxyModel::headerData(section, orientation, role).toString();
            if (column.compare(QLatin1String("SeriNo"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Sicil No");
            if (column.compare(QLatin1String("Durumu"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Durumu");
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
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

// Shows only SeriNo and Durumu, 149 and 60 wide, fitted to the grid's width.
void ShowRegisterColumns(QTableView* grid, const RegisterList& registers)
{
    const int serial = registers.ColumnIndex(QStringLiteral("SeriNo"));
    const int state = registers.ColumnIndex(QStringLiteral("Durumu"));
    for (int column = 0; column < registers.columnCount(); ++column)
        grid->setColumnHidden(column, column != serial && column != state);
    const int available = grid->viewport()->width() > 0 ? grid->width() - 2 * grid->frameWidth() : 237;
    // The last visible column is not the model's last one, so the header's stretch does not reach it:
    // both widths are set.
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
    SeSkinButton5->setAccessibleName(SeSkinButton5->text());
    SeSkinButton5->setGeometry(0, 2, 56, 23);
    SeSkinButton12 = new QPushButton(QStringLiteral("Sil"), Panel4);
    SeSkinButton12->setObjectName(QStringLiteral("SeSkinButton12"));
    SeSkinButton12->setAccessibleName(SeSkinButton12->text());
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
    ShowRegisterColumns(DBGridEh1, registers);
    connect(model, &QAbstractItemModel::modelReset, this, [this, &registers] {
        ShowRegisterColumns(DBGridEh1, registers);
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
        DBGridEh1->setCurrentIndex(model->index(row, DBForm->AyarDB.ColumnIndex(QStringLiteral("SeriNo"))));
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
