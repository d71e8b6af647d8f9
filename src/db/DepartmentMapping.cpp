/*
 * Reads the department list, keeps one chosen position per sales category, and writes the choices
 * into the current register's row. A change of the register list triggers RefreshDepartmentPage.
 * Each reload clears the choices, reads the departments and then picks stored positions, in that
 * order, because a position is only valid against the list just read. Every reload emits Changed
 * on the way out, even when it throws. While a save is running, m_saving keeps the register list's
 * own change signal from wiping the choices.
 */
#include "db/DepartmentMapping.h"

#include "db/RegisterList.h"
#include "db/SqlQuery.h"
#include "db/TableNames.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <exception>

namespace {

// Category i is stored in the i-th name of DepartmentChoices, so that list must hold at least
// CategoryCount names.
const QStringList& MappingColumns = table_names::DepartmentChoices;

DepartmentMapping::Choices NothingChosen()
{
    DepartmentMapping::Choices choices;
    choices.fill(DepartmentMapping::NoChoice);
    return choices;
}

} // namespace

QStringList ReadDepartmentEntries(SqlQuery& query)
{
    // The query is shared and `<<` appends to its lines, so the old result, lines and bound values
    // are dropped first.
    query.Close();
    query.Clear();
    query.SQL
        << QStringLiteral("select * from %1 order by %2").arg(table_names::Departments, table_names::DepartmentId);
    query.Open();
    QStringList entries;
    // A row named GIDA with tax 8 gives "GIDA - %8". A NULL column reads as empty text, so such a
    // row still gives an entry.
    for (query.First(); !query.Eof(); query.Next())
        entries.append(query.FieldByName(table_names::DepartmentName) + QStringLiteral(" - %") +
                       query.FieldByName(table_names::DepartmentTax));
    return entries;
}

DepartmentMapping::DepartmentMapping(RegisterList& registers, SqlQuery& departments, QObject* parent)
    : QObject(parent), m_registers(registers), m_query(departments), m_chosen(NothingChosen())
{
    connect(&m_registers, &RegisterList::DataChange, this, [this] {
        if (m_saving)
            return;
        // RefreshDepartmentPage has already emitted Changed by the time an error reaches here, so
        // the view still redraws with the cleared choices.
        try {
            RefreshDepartmentPage();
        } catch (const std::exception&) {
            // A refresh caused by moving through the list stays silent.
        }
    });
}

bool DepartmentMapping::RegistersHaveRows() const
{
    return m_registers.Active() && !m_registers.IsEmpty();
}

void DepartmentMapping::ReadDepartments()
{
    m_departments.clear();
    m_departments = ReadDepartmentEntries(m_query);
}

void DepartmentMapping::FillDepartmentLists()
{
    // The guard emits Changed when the method returns or throws, so a failed read still shows the
    // cleared choices.
    const auto changed = qScopeGuard([this] { emit Changed(); });
    m_chosen = NothingChosen();
    ReadDepartments();
}

void DepartmentMapping::ChooseStoredPositions()
{
    if (!RegistersHaveRows())
        return;
    for (int category = 0; category < CategoryCount; ++category) {
        const QString stored = m_registers.FieldByName(MappingColumns[category]);
        if (stored.isEmpty())
            continue;
        bool isNumber = false;
        const int position = stored.toInt(&isNumber);
        // With 5 departments, a stored "2" chooses 2, while "7" or "x" shows no choice. An empty
        // column keeps the NoChoice the caller set just before.
        m_chosen[category] = isNumber && position >= 0 && position < m_departments.size() ? position : NoChoice;
    }
}

void DepartmentMapping::RefreshDepartmentPage()
{
    const auto changed = qScopeGuard([this] { emit Changed(); });
    m_chosen = NothingChosen();
    ReadDepartments();
    // The lock is set after the read, so a read that throws leaves m_editable as it was.
    m_editable = false;
    ChooseStoredPositions();
}

void DepartmentMapping::UnlockAfterDownload()
{
    const auto changed = qScopeGuard([this] { emit Changed(); });
    m_chosen = NothingChosen();
    ReadDepartments();
    ChooseStoredPositions();
    m_editable = true;
}

void DepartmentMapping::Choose(int category, int position)
{
    if (category < 0 || category >= CategoryCount)
        return;
    // A position outside the current list clears that category's choice rather than keeping the
    // old one.
    m_chosen[category] = position >= 0 && position < m_departments.size() ? position : NoChoice;
}

DepartmentMapping::SaveResult DepartmentMapping::SaveDepartmentMapping()
{
    if (!RegistersHaveRows())
        return SaveResult::NoRegister;
    // Nothing is written unless all six categories have a choice.
    for (const int position : m_chosen)
        if (position == NoChoice)
            return SaveResult::Incomplete;
    // Writing the row changes the register list; that must not reset the choices being written.
    const QScopedValueRollback saving(m_saving, true);
    ColumnValues values;
    for (int category = 0; category < CategoryCount; ++category)
        values.append({MappingColumns[category], m_chosen[category]});
    // The rollback restores m_saving even when EditCurrent throws, so later list changes refresh
    // the mapping again.
    m_registers.EditCurrent(values);
    return SaveResult::Saved;
}
