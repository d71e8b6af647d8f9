#pragma once

#include "db/DatabaseConnection.h"
#include "db/RegisterList.h"
#include "db/SqlQuery.h"

#include <QObject>

// The data module: the one connection to the pharmacy database and the queries that run on it.
class TDBForm : public QObject {
    Q_OBJECT
public:
    explicit TDBForm(QObject* parent = nullptr);
    ~TDBForm() override;

    DatabaseConnection MSConnection; // the pharmacy database; declared first so it closes last
    SqlQuery ExecQuery;              // statements without a result set (ExecuteStatement)
    SqlQuery YQuery;                 // the bootstrap's statements; reading IncenicoKSM
    RegisterList AyarDB;             // the register list over "select * from Incenico"
};

// The process-wide reference to the data module, set by start-up.
extern TDBForm* DBForm;
