#pragma once

#include <QString>

// Which database the program talks to, chosen by the environment variable RAVENDO_DB:
// unset, empty or "odbc" is SQL Server through ODBC (driver from RAVENDO_ODBC_DRIVER, further
// connection-string attributes from RAVENDO_ODBC_OPTIONS); "sqlite:<folder>" is the embedded database,
// where server S is the folder <folder>/S and database D the file <folder>/S/D.sqlite3.
struct DatabaseBackend {
    enum class Kind { Odbc, Sqlite, Invalid };
    Kind kind = Kind::Odbc;
    QString sqliteRoot;  // Sqlite: the folder that holds the server folders
    QString odbcDriver;  // Odbc: the ODBC driver's name
    QString odbcOptions; // Odbc: attributes appended to the connection string
    QString setting;     // Invalid: the value that was not understood
};

// The backend for the given variable values (empty when unset).
DatabaseBackend ParseDatabaseBackend(const QString& ravendoDb, const QString& odbcDriver, const QString& odbcOptions);

// The backend of this process, from its environment.
DatabaseBackend SelectedDatabaseBackend();

// The ODBC driver used when RAVENDO_ODBC_DRIVER is unset: "SQL Server" on Windows, "FreeTDS" elsewhere.
QString DefaultOdbcDriver();

// Whether a server or database name of the embedded backend stays one folder or file name inside its
// folder: not empty, not "." or "..", without "/" (nor "\\" or ":" on Windows) or NUL.
bool IsEmbeddedName(const QString& name);

// Whether a server name of the embedded backend denotes a server folder: an embedded name, or for a
// named instance "SERVER\INSTANCE" two of them, the instance's folder lying inside the server's.
bool IsEmbeddedServerName(const QString& server);

// The file of database `database` on server `server` of the embedded backend, or an empty text when
// the names cannot denote a server folder and database file (empty, ".", "..", or with a '/').
QString SqliteDatabaseFile(const QString& root, const QString& server, const QString& database);
