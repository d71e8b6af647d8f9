#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

class DatabaseConnection;

// Column values given to an append or an edit, by column name.
using ColumnValues = QList<QPair<QString, QVariant>>;

// The register list: the rows of "select * from Incenico" as a table model with a current row (the
// selected register). Appends, edits and deletes are written to the table at once with bound values;
// a row is found in the table by its SeriNo, compared exactly (letter case and blanks count). Values
// read as text, an empty column as the empty text. DataChange is emitted after every change of the
// current row and after every open, append, edit and delete.
class RegisterList : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RegisterList(const DatabaseConnection& connection, QObject* parent = nullptr);

    QStringList SQL; // the select, as lines

    // Runs the select and stands on the first row (none when empty). Throws DatabaseError.
    void Open();
    void Close();
    bool Active() const { return m_active; }

    int RecordCount() const { return m_rows.size(); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    int CurrentRow() const { return m_current; } // -1 when there is no row
    void SetCurrentRow(int row);                 // clamped to the rows
    void First() { SetCurrentRow(0); }
    void Last() { SetCurrentRow(RecordCount() - 1); }
    void Next() { SetCurrentRow(m_current + 1); }
    void Prior() { SetCurrentRow(m_current - 1); }

    // Makes the row whose SeriNo equals `serial` exactly the current row; false (current row kept)
    // when there is none.
    bool Locate(const QString& serial);

    // The value of a column of the current row (null when there is no row) and its text.
    // Throws std::runtime_error for a column the list does not have.
    QVariant Value(const QString& column) const;
    QString FieldByName(const QString& column) const;

    // Writes a new row with the values given (other columns NULL); it becomes the current row.
    void AppendRecord(const ColumnValues& values);
    // Writes the values given into the current row.
    void EditCurrent(const ColumnValues& values);
    // Deletes the current row; the following row, or else the last one, becomes current.
    void DeleteCurrent();

    // The position of a column found by name in any letter case, or -1.
    int ColumnIndex(const QString& name) const { return m_columns.indexOf(name); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void DataChange();

private:
    void RequireCurrentRow() const;
    int RequireColumn(const QString& name) const;
    QVariant TypedValue(int column, const QVariant& value) const;
    QString CurrentRowCondition(ColumnValues& bound) const;
    void RequireOpen() const;

    const DatabaseConnection& m_connection;
    QSqlRecord m_columns;       // names and types of the columns
    QList<QVariantList> m_rows; // values of every row, in the columns' order
    int m_current = -1;
    bool m_active = false;
};
