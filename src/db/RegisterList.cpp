/*
 * Keeps a full in-memory copy of the select's result and serves it as a flat table model with a
 * current row. Every write first runs its statement with bound values through RunStatement, and
 * only afterwards updates the copy and tells the views. A statement that throws therefore leaves
 * the list as it was. Open must come before Locate, AppendRecord, EditCurrent or DeleteCurrent,
 * which throw otherwise. Close clears the list without emitting DataChange.
 */
#include "db/RegisterList.h"

#include "db/DatabaseConnection.h"
#include "db/DatabaseError.h"
#include "db/SqlQuery.h"
#include "db/TableNames.h"

#include <QSqlDriver>
#include <QSqlField>
#include <stdexcept>

namespace {

const QString& Table = table_names::Registers;
const QString& KeyColumn = table_names::SerialNumber;

// Returns, rather than throws, a plain std::runtime_error (not DatabaseError) for calls that break
// the list's preconditions; the caller throws it.
std::runtime_error Misuse(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

} // namespace

RegisterList::RegisterList(const DatabaseConnection& connection, QObject* parent)
    : QAbstractTableModel(parent), m_connection(connection)
{}

void RegisterList::Open()
{
    // The select runs before the model reset begins, so a failing select throws and leaves the
    // previous rows and views untouched.
    StatementResult result = RunStatement(m_connection.Database(), JoinSqlLines(SQL));
    beginResetModel();
    m_columns = result.columns;
    m_rows.clear();
    for (const QSqlRecord& record : result.rows) {
        QVariantList values;
        for (int i = 0; i < record.count(); ++i)
            values.append(record.value(i));
        m_rows.append(values);
    }
    // DataChange follows every open, even when the current row index stays the same.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_active = true;
    endResetModel();
    emit DataChange();
}

void RegisterList::Close()
{
    beginResetModel();
    m_columns = QSqlRecord();
    m_rows.clear();
    m_current = -1;
    m_active = false;
    endResetModel();
}

void RegisterList::SetCurrentRow(int row)
{
    // With 3 rows, row 5 becomes 2 and row -1 becomes 0. With no rows the result is -1. Nothing is
    // emitted when the clamped row is already current, so Next on the last row is silent.
    const int clamped = m_rows.isEmpty() ? -1 : qBound(0, row, int(m_rows.size()) - 1);
    if (clamped == m_current)
        return;
    m_current = clamped;
    emit DataChange();
}

bool RegisterList::Locate(const QString& serial)
{
    RequireOpen();
    const int column = RequireColumn(KeyColumn);
    for (int row = 0; row < m_rows.size(); ++row) {
        const QVariant& value = m_rows.at(row).at(column);
        // The comparison is exact QString equality. NULL serials never match, and the first
        // matching row wins.
        if (!value.isNull() && value.toString() == serial) {
            SetCurrentRow(row);
            return true;
        }
    }
    return false;
}

QVariant RegisterList::Value(const QString& column) const
{
    // The column is checked before the row, so an unknown column throws even when the list has no
    // rows.
    const int index = RequireColumn(column);
    if (m_current < 0)
        return QVariant();
    return m_rows.at(m_current).at(index);
}

QString RegisterList::FieldByName(const QString& column) const
{
    return ValueText(Value(column));
}

void RegisterList::AppendRecord(const ColumnValues& values)
{
    RequireOpen();
    QVariantList row;
    for (int i = 0; i < m_columns.count(); ++i)
        row.append(TypedValue(i, QVariant()));
    QStringList names;
    QStringList placeholders;
    ColumnValues bound;
    for (const auto& [name, value] : values) {
        const int column = RequireColumn(name);
        row[column] = TypedValue(column, value);
        // Three values get the placeholders :v0, :v1 and :v2. Column names come from the record in
        // the table's own spelling, because the lookup ignores letter case.
        const QString placeholder = QStringLiteral(":v%1").arg(bound.size());
        names.append(m_columns.fieldName(column));
        placeholders.append(placeholder);
        bound.append({placeholder, row[column]});
    }
    RunStatement(m_connection.Database(),
                 QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(Table, names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))),
                 bound);

    // The new row goes to the end of the copy, whatever order the select would give it, and
    // becomes current without going through SetCurrentRow.
    const int position = m_rows.size();
    beginInsertRows(QModelIndex(), position, position);
    m_rows.append(row);
    endInsertRows();
    m_current = position;
    emit DataChange();
}

void RegisterList::EditCurrent(const ColumnValues& values)
{
    RequireOpen();
    RequireCurrentRow();
    // An empty edit returns before any statement runs and emits nothing.
    if (values.isEmpty())
        return;
    // A copy is edited and stored only after the update succeeds, so a failure leaves the old
    // values in the list.
    QVariantList row = m_rows.at(m_current);
    QStringList assignments;
    ColumnValues bound;
    for (const auto& [name, value] : values) {
        const int column = RequireColumn(name);
        row[column] = TypedValue(column, value);
        const QString placeholder = QStringLiteral(":v%1").arg(bound.size());
        assignments.append(m_columns.fieldName(column) + QLatin1Char('=') + placeholder);
        bound.append({placeholder, row[column]});
    }
    // The key placeholders continue the count: two values :v0 and :v1 are followed by :k2, plus
    // :k3 on SQL Server.
    const QString condition = CurrentRowCondition(bound);
    const StatementResult result = RunStatement(
        m_connection.Database(),
        QStringLiteral("update %1 set %2 where %3").arg(Table, assignments.join(QLatin1Char(',')), condition), bound);
    // Zero rows changed means the key no longer finds a row, so the copy is left unchanged and an
    // error is thrown.
    if (result.rowsAffected == 0)
        throw DatabaseError(
            QStringLiteral("Kayıt bulunamadı: başka bir bilgisayarda değiştirilmiş ya da silinmiş olabilir."));

    m_rows[m_current] = row;
    emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
    emit DataChange();
}

void RegisterList::DeleteCurrent()
{
    RequireOpen();
    RequireCurrentRow();
    // Nothing else is bound, so the key placeholder is :k0.
    ColumnValues bound;
    const QString condition = CurrentRowCondition(bound);
    // No row deleted means another workstation removed it already: it goes from the list all the same.
    RunStatement(m_connection.Database(), QStringLiteral("delete from %1 where %2").arg(Table, condition), bound);

    const int position = m_current;
    beginRemoveRows(QModelIndex(), position, position);
    m_rows.removeAt(position);
    endRemoveRows();
    // With 4 rows, deleting row 3 (the last) leaves current at min(3, 2) = 2. Deleting row 1 keeps
    // current at 1, which is now the row that followed it.
    m_current = m_rows.isEmpty() ? -1 : qMin(position, int(m_rows.size()) - 1);
    emit DataChange();
}

// The condition that finds the current row in the table by its SeriNo, exactly: the column's own
// collation ignores letter case and trailing blanks, and the registers "ABC" and "abc" are two rows.
QString RegisterList::CurrentRowCondition(ColumnValues& bound) const
{
    const QVariant key = m_rows.at(m_current).at(RequireColumn(KeyColumn));
    // A NULL key binds nothing and is matched with "is null".
    if (key.isNull())
        return KeyColumn + QStringLiteral(" is null");
    const QString text = key.toString();
    const QString placeholder = QStringLiteral(":k%1").arg(bound.size());
    bound.append({placeholder, text});
    if (m_connection.Database().driver()->dbmsType() == QSqlDriver::MSSqlServer) {
        const QString lengthPlaceholder = QStringLiteral(":k%1").arg(bound.size());
        bound.append({lengthPlaceholder, text});
        // A binary collation compares the letters exactly; the lengths with an appended character
        // count the trailing blanks that every SQL Server comparison ignores.
        return QStringLiteral("%1 = %2 COLLATE Turkish_BIN2 and LEN(%1 + 'x') = LEN(%3 + 'x')")
            .arg(KeyColumn, placeholder, lengthPlaceholder);
    }
    // Other drivers get COLLATE BINARY, SQLite's exact comparison.
    return QStringLiteral("%1 = %2 COLLATE BINARY").arg(KeyColumn, placeholder);
}

QVariant RegisterList::TypedValue(int column, const QVariant& value) const
{
    if (value.isValid() && !value.isNull())
        return value;
    // A NULL still carries a type, so that every driver can bind it.
    const QMetaType type = m_columns.field(column).metaType();
    // A column whose type is unknown falls back to a NULL typed as text.
    return QVariant(type.isValid() ? type : QMetaType::fromType<QString>());
}

void RegisterList::RequireOpen() const
{
    if (!m_active)
        throw Misuse(QStringLiteral("Yazarkasa listesi açık değil."));
}

void RegisterList::RequireCurrentRow() const
{
    if (m_current < 0)
        throw Misuse(QStringLiteral("Yazarkasa listesinde seçili kayıt yok."));
}

int RegisterList::RequireColumn(const QString& name) const
{
    const int column = m_columns.indexOf(name);
    if (column < 0)
        throw Misuse(QStringLiteral("\"%1\" alanı bulunamadı.").arg(name));
    return column;
}

int RegisterList::rowCount(const QModelIndex& parent) const
{
    // The model is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RegisterList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.count();
}

QVariant RegisterList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.count())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // Only display and edit roles return data, and a NULL shows as empty text.
    return ValueText(m_rows.at(index.row()).at(index.column()));
}

QVariant RegisterList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.count())
        return m_columns.fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
