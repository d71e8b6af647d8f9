#pragma once

#include <QString>

class DatabaseConnection;

// Whether the pharmacy database's administrators table holds a row with this user name and
// password. The values reach the database only as bound parameters. A failing query throws.
bool AdministratorMatches(const DatabaseConnection& connection, const QString& user, const QString& password);
