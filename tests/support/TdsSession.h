#pragma once

#include "support/SqlServerStandIn.h"
#include "support/TdsWire.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <utility>

struct sqlite3;

// One connection's session with the stand-in SQL Server: what each call runs, and the answers to
// batches and calls, got by running them on an embedded database file with a handle of its own.
// Errors of a statement are answered as SQL Server answers them, with an ERROR token.
class TdsSession {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit TdsSession(const QString& databaseFile);
    ~TdsSession();
    TdsSession(const TdsSession&) = delete;
    TdsSession& operator=(const TdsSession&) = delete;

    // The call with the statement and the parameters' declarations that it runs, as far as it runs one.
    SqlServerRequest Describe(const tds::ProcedureCall& call) const;

    QByteArray AnswerBatch(const QString& text);
    QByteArray AnswerCall(const tds::ProcedureCall& call);

private:
    sqlite3* m_database = nullptr;
    std::map<qint32, std::pair<QString, QString>> m_prepared; // handle: declarations, statement
    qint32 m_lastHandle = 0;
};
