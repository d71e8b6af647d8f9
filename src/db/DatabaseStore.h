#pragma once

#include "db/DatabaseConnection.h"
#include "db/RegisterList.h"
#include "db/SqlQuery.h"

#include <QObject>

// The database store: the one connection to the pharmacy database and the queries that run on it.
class DatabaseStore : public QObject {
    Q_OBJECT
public:
    explicit DatabaseStore(QObject* parent = nullptr);
    ~DatabaseStore() override;

    DatabaseConnection Connection; // the pharmacy database; declared first so it closes last
    SqlQuery StatementQuery;       // statements without a result set (ExecuteStatement)
    SqlQuery TableQuery;           // the bootstrap's statements; reading IncenicoKSM
    RegisterList Registers;        // the register list over "select * from Incenico"
};

// The process-wide reference to the database store, set by start-up.
extern DatabaseStore* TheDatabaseStore;
