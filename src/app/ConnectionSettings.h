#pragma once

#include "db/DatabaseConnection.h"

#include <QString>
#include <optional>

// What this workstation is to the pharmacy database: the main computer, on which the database server
// runs, or a terminal that reaches the main computer over the network.
enum class ComputerKind { Terminal, Main };

// The stored value of a computer kind: "0" terminal, "1" main computer.
QString StoredComputerKind(ComputerKind kind);

// The five stored connection values of this workstation, as they are stored. Each is stored under the
// value name given beside it (setting_names in StoredNames.h).
struct ConnectionSettings {
    QString database;     // Data_Name: database name on the SQL Server
    QString server;       // AnaMak: server name used to connect
    QString computerKind; // Tur: "1" main computer, "0" terminal (any other text is kept as stored)
    QString user;         // User_Name: SQL Server login
    QString password;     // Pass_Name: SQL Server password, plain text

    // The stored kind: exactly "1" or "0"; any other value is no kind.
    std::optional<ComputerKind> Kind() const;
    // Whether settings are stored at all: a server and a computer kind, whatever it holds.
    bool Present() const { return !server.isEmpty() && !computerKind.isEmpty(); }
    // The four values a connection is made with.
    ConnectionValues Values() const { return {server, database, user, password}; }
};
