#pragma once

#include <QString>

// The five stored connection values of this workstation. Each is stored under the value name given
// beside it (setting_names in StoredNames.h).
struct ConnectionSettings {
    QString database;     // Data_Name: database name on the SQL Server
    QString server;       // AnaMak: server name used to connect
    QString computerKind; // Tur: "1" main computer, "0" terminal
    QString user;         // User_Name: SQL Server login
    QString password;     // Pass_Name: SQL Server password, plain text
};
