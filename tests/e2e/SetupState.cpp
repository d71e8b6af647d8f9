/*
 * Reads back what a set-up run left behind into one SetupState value: the stored settings, three
 * tables of the embedded database, the connector's GMP.XML and the programs started. It also gives
 * gtest a printer for that value. Each query or batch opens its own connection under the fixed
 * name "SetupState" and closes it when the call returns, so only one may be open at a time.
 * Failures yield empty results or false rather than errors.
 */
#include "e2e/SetupState.h"

#include "db/DatabaseConnection.h"
#include "e2e/StandIns.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <ostream>

namespace {

// A connection of its own to the embedded database, with the collation its tables use; closed with it.
class Connection {
public:
    // m_name is declared before m_ok, so it is already initialized when m_ok's initializer passes
    // it; only the ok flag of the result is kept.
    Connection(const QString& server, const QString& database)
        : m_ok(OpenNamedConnection(m_name, {server, database, "u", "p"}).ok)
    {}
    // Closes the name even when opening failed.
    ~Connection() { CloseNamedConnection(m_name); }
    // Copying is deleted because two copies would both close the same named connection.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool Ok() const { return m_ok; }
    // Passing false looks up the connection without opening it again.
    QSqlDatabase Database() const { return QSqlDatabase::database(m_name, false); }

private:
    const QString m_name = QStringLiteral("SetupState");
    bool m_ok;
};

// A missing file and an unreadable one both give an empty array.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Returns each row as text, with SQL NULL written as "NULL". A failed connection or query returns
// the rows read so far, normally none, so it looks the same as an empty table.
QList<QStringList> QueryRows(const TestEnvironment&, const QString& server, const QString& sql, const QString& database)
{
    QList<QStringList> rows;
    const Connection connection(server, database);
    if (!connection.Ok())
        return rows;
    {
        QSqlQuery query(connection.Database());
        if (!query.exec(sql))
            return rows;
        while (query.next()) {
            QStringList row;
            for (int column = 0; column < query.record().count(); ++column)
                row << (query.isNull(column) ? QStringLiteral("NULL") : query.value(column).toString());
            rows << row;
        }
    }
    return rows;
}

// Runs the statements in order and stops at the first failure; earlier statements stay applied,
// since no transaction wraps them.
bool ExecuteStatements(const TestEnvironment&, const QString& server, const QStringList& statements,
                       const QString& database)
{
    const Connection connection(server, database);
    if (!connection.Ok())
        return false;
    for (const QString& statement : statements) {
        QSqlQuery query(connection.Database());
        if (!query.exec(statement))
            return false;
    }
    return true;
}

SetupState ReadSetupState(const TestEnvironment& env, const QString& server, const QString& database)
{
    SetupState state;
    state.settings = env.StoredSettings();
    // Ordering by rowid returns rows in insertion order, so states compare row by row.
    state.registers = QueryRows(env, server, "select * from Incenico order by rowid", database);
    state.departments = QueryRows(env, server, "select * from IncenicoKSM order by rowid", database);
    state.hostRows = QueryRows(env, server, "select * from its order by rowid", database);
    state.gmpConfig = FileBytes(QDir(env.ConnectorFolder()).filePath("GMP.XML"));
    state.startedPrograms = StartedPrograms(env.ConnectorFolder());
    return state;
}

// gtest calls this to print a SetupState in failure messages; GMP.XML is shown only by its size.
void PrintTo(const SetupState& state, std::ostream* out)
{
    const auto rows = [](const QList<QStringList>& list) {
        QStringList lines;
        for (const QStringList& row : list)
            lines << row.join('|');
        return lines.join("; ").toStdString();
    };
    QStringList settings;
    // QMap iterates in key order, so the printed settings are stable between runs.
    for (auto value = state.settings.cbegin(); value != state.settings.cend(); ++value)
        settings << value.key() + "=" + value.value();
    *out << "{settings " << settings.join(' ').toStdString() << "; Incenico " << rows(state.registers)
         << "; IncenicoKSM " << rows(state.departments) << "; its " << rows(state.hostRows) << "; GMP.XML "
         << state.gmpConfig.size() << " bytes; started " << state.startedPrograms.join(' ').toStdString() << "}";
}
