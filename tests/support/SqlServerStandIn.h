#pragma once

#include "support/TdsWire.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

// A request as it reached the stand-in SQL Server: a SQL batch or a remote procedure call, with the
// process that sent it.
struct SqlServerRequest {
    quint32 clientProcess = 0;
    QString procedure;                // empty for a SQL batch
    QString statement;                // the batch's text, or the statement that the call runs
    QString parameterDeclarations;    // the call's declarations of its statement's parameters ("@P1 int,...")
    QList<tds::Parameter> parameters; // every parameter of the call as it arrived, the values bound too
};

// A stand-in SQL Server on a free port of 127.0.0.1 for whole runs through a real ODBC driver
// (FreeTDS): it accepts every login as SQL Server 2019 (so the program takes its SQL Server ways),
// records every SQL batch and remote procedure call that arrives, and answers them by running them
// on an embedded database file (the test pharmacy). Several connections are served at once, each with
// its own handle on the file.
//
// Running T-SQL on SQLite is only good enough to let a whole set-up go on: LEN and the Turkish_BIN2
// collation exist there, but "+" on texts is arithmetic, so a condition on the lengths of two texts
// always holds and the binary comparison beside it alone finds a register's row. Server cursors are
// refused. The requests are recorded as they arrive, before any of that.
class SqlServerStandIn {
public:
    explicit SqlServerStandIn(const QString& databaseFile);
    ~SqlServerStandIn();
    SqlServerStandIn(const SqlServerStandIn&) = delete;
    SqlServerStandIn& operator=(const SqlServerStandIn&) = delete;

    quint16 Port() const { return m_port; }
    QList<SqlServerRequest> Requests() const;
    // What the stand-in could not take apart (a request beyond what it reads), one text each.
    QStringList Faults() const;

private:
    void Serve();
    void Converse(int connection);
    void Record(const SqlServerRequest& request);
    void RecordFault(const QString& fault);

    QString m_databaseFile;
    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<SqlServerRequest> m_requests;
    QStringList m_faults;
    std::list<std::thread> m_conversations; // touched by the accepting thread only, until it is joined
    std::thread m_thread;
};
