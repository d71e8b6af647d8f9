// The department half of page 11: six sales categories mapped to departments of the register, stored
// in the selected register's row as positions in the department list.
#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"
#include "ui/ErrorGuard.h"
#include "ui/KurulumFormUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

namespace {

// KISn is stored from and restored to the n-th list of DepartmentLists, so both orders must match.
const QStringList MappingColumns = {QStringLiteral("KIS1"), QStringLiteral("KIS2"), QStringLiteral("KIS3"),
                                    QStringLiteral("KIS4"), QStringLiteral("KIS5"), QStringLiteral("KIS6")};

// Throws when no DBForm exists; a refresh from DataSource1DataChange swallows the error.
TDBForm& DataModule()
{
    if (!DBForm)
        throw std::runtime_error("Veritabanı bağlantısı hazır değil.");
    return *DBForm;
}

// True only when DBForm exists and AyarDB is open and not empty, so there is a current row to read
// or edit.
bool RegisterListHasRows()
{
    return DBForm && DBForm->AyarDB.Active() && !DBForm->AyarDB.IsEmpty();
}

} // namespace

QList<QComboBox*> TKurulumForm::DepartmentLists() const
{
    return {CBKsm1, CBKsm2, CBKsm3, CBKsm4, CBKsm5, CBKsm6};
}

// Includes the six labels and Kaydetbtn, so saving is off whenever the lists are.
void TKurulumForm::SetDepartmentControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{CBKsm1, CBKsm2, CBKsm3, CBKsm4, CBKsm5, CBKsm6, Label39,
                                                            Label38, Label37, Label36, Label35, Label34, Kaydetbtn})
        control->setEnabled(enabled);
}

// Every list gets the same entries in IncenicoKSM's id order, so a position means the same
// department in all six; an entry with adi "A" and KDV "8" reads "A - %8".
void TKurulumForm::FillDepartmentLists()
{
    for (QComboBox* list : DepartmentLists())
        list->clear();
    SqlQuery& query = DataModule().YQuery;
    query.Close();
    query.Clear();
    query.SQL << QStringLiteral("select * from IncenicoKSM order by id");
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const QString entry = query.FieldByName(QStringLiteral("adi")) + QStringLiteral(" - %") +
                              query.FieldByName(QStringLiteral("KDV"));
        for (QComboBox* list : DepartmentLists())
            list->addItem(entry);
    }
    // Filling never chooses an entry.
    for (QComboBox* list : DepartmentLists())
        list->setCurrentIndex(-1);
}

// The controls end up disabled; RestoreStoredMapping then selects the stored positions.
void TKurulumForm::RefreshDepartmentPage()
{
    for (QComboBox* list : DepartmentLists())
        list->setCurrentIndex(-1);
    FillDepartmentLists();
    SetDepartmentControlsEnabled(false);
    RestoreStoredMapping();
}

// Shows the selected register's stored positions; a position outside the current list (another
// register's departments were read) shows no choice.
void TKurulumForm::RestoreStoredMapping()
{
    if (!RegisterListHasRows())
        return;
    const QList<QComboBox*> lists = DepartmentLists();
    for (int row = 0; row < lists.size(); ++row) {
        const QString stored = DBForm->AyarDB.FieldByName(MappingColumns[row]);
        if (stored.isEmpty())
            continue;
        bool isNumber = false;
        const int position = stored.toInt(&isNumber);
        // A stored "3" selects entry 3; "x", "-1" or a number past the list's end clears the
        // choice.
        lists[row]->setCurrentIndex(isNumber && position >= 0 && position < lists[row]->count() ? position : -1);
    }
}

// While SaveDepartmentMapping writes the row, change notices are ignored, so the lists are not
// cleared and refilled mid-save.
void TKurulumForm::DataSource1DataChange()
{
    if (SavingMapping)
        return;
    try {
        RefreshDepartmentPage();
    } catch (...) {
        // A refresh caused by moving through the list stays silent.
    }
}

// A save needs all six lists to have a choice; the first empty one stops it with a message.
void TKurulumForm::KaydetbtnClick()
{
    if (!RegisterListHasRows())
        return;
    for (QComboBox* list : DepartmentLists())
        if (list->currentIndex() < 0) {
            Vessa->ShowMessageDialog(QStringLiteral("Eksik Seçim"), QStringLiteral("Entegrason için"),
                                     QStringLiteral("tümünü seçmelisiniz."), 2);
            return;
        }
    SaveDepartmentMapping();
}

// Each list's current index goes into its KIS column. SavingMapping is cleared on both paths, and
// a failed edit is rethrown to the caller.
void TKurulumForm::SaveDepartmentMapping()
{
    if (!RegisterListHasRows())
        return;
    SavingMapping = true;
    try {
        ColumnValues values;
        const QList<QComboBox*> lists = DepartmentLists();
        for (int row = 0; row < lists.size(); ++row)
            values.append({MappingColumns[row], lists[row]->currentIndex()});
        DBForm->AyarDB.EditCurrent(values);
    } catch (...) {
        SavingMapping = false;
        throw;
    }
    SavingMapping = false;
}
