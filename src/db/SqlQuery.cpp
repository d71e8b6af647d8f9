/*
 * RunStatement is the one point where statements reach the database, and it reads every row before
 * returning. SqlQuery collects lines and named bindings, runs them through RunStatement, and keeps
 * the whole result so it can be walked row by row. Open and ExecSQL differ only in that Open marks
 * the query active.
 */
#include "db/SqlQuery.h"

#include "db/DatabaseConnection.h"
#include "db/DatabaseError.h"

#include <QSqlQuery>
#include <stdexcept>

QString JoinSqlLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QString ValueText(const QVariant& value)
{
    // A NULL becomes a null QString, so callers testing isEmpty see it as empty.
    if (value.isNull())
        return QString();
    return value.toString();
}

StatementResult RunStatement(const QSqlDatabase& database, const QString& text,
                             const QList<QPair<QString, QVariant>>& boundValues)
{
    // A closed connection fails before any query object is prepared.
    if (!database.isOpen())
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    StatementResult result;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    bool ran = false;
    // Without bindings the text is executed directly. Otherwise it is prepared first, so a prepare
    // error throws with the driver's message.
    if (boundValues.isEmpty()) {
        ran = query.exec(text);
    } else {
        if (!query.prepare(text))
            throw DatabaseError(query.lastError());
        for (const auto& [placeholder, value] : boundValues)
            query.bindValue(placeholder, value);
        ran = query.exec();
    }
    if (!ran)
        throw DatabaseError(query.lastError());
    if (query.isSelect()) {
        result.columns = query.record();
        while (query.next())
            result.rows.append(query.record());
        // A fetch error after some rows throws, and the rows already read are discarded with the
        // result.
        if (query.lastError().isValid())
            throw DatabaseError(query.lastError());
    }
    result.rowsAffected = query.numRowsAffected();
    query.finish();
    return result;
}

SqlQuery::SqlQuery(const DatabaseConnection& connection) : m_connection(connection) {}

void SqlQuery::BindValue(const QString& placeholder, const QVariant& value)
{
    // Binding the same placeholder again replaces its value and keeps its first position in the
    // list.
    for (auto& bound : m_bound) {
        if (bound.first == placeholder) {
            bound.second = value;
            return;
        }
    }
    m_bound.append({placeholder, value});
}

void SqlQuery::Clear()
{
    SQL.clear();
    m_bound.clear();
}

void SqlQuery::Run()
{
    // The old result is dropped before running, so a failing statement leaves an empty, inactive
    // query. Open sets the flag only after success.
    Close();
    m_result = RunStatement(m_connection.Database(), Text(), m_bound);
}

void SqlQuery::ExecSQL()
{
    Run();
}

void SqlQuery::Open()
{
    Run();
    m_active = true;
}

void SqlQuery::Close()
{
    m_result = StatementResult();
    m_row = 0;
    m_active = false;
}

void SqlQuery::Next()
{
    // Next stops at the end, so Eof stays true, and on an empty result it is true at once.
    if (!Eof())
        ++m_row;
}

QVariant SqlQuery::Value(const QString& column) const
{
    // The column is checked before the end test, so an unknown column throws even past the last
    // row.
    const int index = m_result.columns.indexOf(column);
    if (index < 0)
        throw std::runtime_error(QStringLiteral("\"%1\" alanı bulunamadı.").arg(column).toStdString());
    if (Eof())
        return QVariant();
    return m_result.rows.at(m_row).value(index);
}
