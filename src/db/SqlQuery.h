#pragma once

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

class DatabaseConnection;
class QSqlDatabase;

// The lines of a statement as they are sent: joined with a carriage return and line feed.
QString JoinSqlLines(const QStringList& lines);

// What a statement returned: its columns, every row, and how many rows it changed.
struct StatementResult {
    QSqlRecord columns;
    QList<QSqlRecord> rows;
    int rowsAffected = -1;
};

// Runs `text` on `database`: as it is when nothing is bound, otherwise prepared with the values bound
// to their named placeholders. Reads every row and finishes the statement before it returns, so no
// cursor stays open on the connection. Throws DatabaseError with the database's message.
StatementResult RunStatement(const QSqlDatabase& database, const QString& text,
                             const QList<QPair<QString, QVariant>>& boundValues = {});

// The text of a column value: an empty or NULL value reads as the empty text.
QString ValueText(const QVariant& value);

// A query of the database store: its SQL text is a list of lines, values typed by the user are bound to
// named placeholders (":name"), and an opened result is read whole and walked row by row.
class SqlQuery {
public:
    explicit SqlQuery(const DatabaseConnection& connection);

    QStringList SQL;
    QString Text() const { return JoinSqlLines(SQL); }

    // Binds `value` to the placeholder `placeholder` (with its colon) for the next run.
    void BindValue(const QString& placeholder, const QVariant& value);
    // Empties the lines and the bound values.
    void Clear();

    // Runs a statement without a result set. Throws DatabaseError.
    void ExecSQL();
    // Runs the statement and stands on its first row. Throws DatabaseError.
    void Open();
    // Drops the result.
    void Close();

    bool Active() const { return m_active; }
    int RecordCount() const { return m_result.rows.size(); }
    bool IsEmpty() const { return m_result.rows.isEmpty(); }
    bool Eof() const { return m_row >= m_result.rows.size(); }
    void First() { m_row = 0; }
    void Next();
    int RowsAffected() const { return m_result.rowsAffected; }

    // The value of a column of the current row, found by name in any letter case; null past the end.
    // Throws std::runtime_error for a column the result does not have.
    QVariant Value(const QString& column) const;
    QString FieldByName(const QString& column) const { return ValueText(Value(column)); }

private:
    void Run();

    const DatabaseConnection& m_connection;
    QList<QPair<QString, QVariant>> m_bound;
    StatementResult m_result;
    int m_row = 0;
    bool m_active = false;
};
