#pragma once

#include "db/DatabaseConnection.h"
#include "db/RegisterList.h"

#include <QObject>

// The database store: the one connection to the pharmacy database and the register list that stays
// open on it. Every other statement is made by the operation that runs it, on this connection.
class DatabaseStore : public QObject {
    Q_OBJECT
public:
    explicit DatabaseStore(QObject* parent = nullptr);
    ~DatabaseStore() override;

    DatabaseConnection Connection; // the pharmacy database; declared first so it closes last
    RegisterList Registers;        // the register list over "select * from Incenico"

    // Connects with `values`. False, without a message, when any of the four is empty (the connection
    // is then left as it was) or the connection fails; the reason goes to `error` when one is given.
    bool Connect(const ConnectionValues& values, QString* error = nullptr);

    // Creates the integration tables where missing and opens the register list, standing on its first
    // row. Throws DatabaseError when the list cannot be opened (on a write-protected database file the
    // error says so).
    void Prepare();

    // Runs one statement, sent as it is. An error reaches the caller as DatabaseError.
    void ExecuteStatement(const QString& text);
};
