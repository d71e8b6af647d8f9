#pragma once

class QSqlDatabase;
struct sqlite3;

// Registers the Turkish_CI_AS collation on an open SQLite connection, so that the integration
// tables' DDL and the host tables' comparisons run unchanged. Returns false when the connection is
// not an open QSQLITE connection or SQLite refuses the registration.
bool RegisterTurkishCollation(sqlite3* handle);
bool RegisterTurkishCollation(const QSqlDatabase& database);

// The SQLite handle of an open QSQLITE connection, or nullptr.
sqlite3* SqliteHandle(const QSqlDatabase& database);
