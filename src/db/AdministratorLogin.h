#pragma once

#include <QString>

class DatabaseConnection;

// Whether the pharmacy database's administrators table holds a row with this user name and
// password. The values reach the database only as bound parameters. A failing query throws.
bool AdministratorMatches(const DatabaseConnection& connection, const QString& user, const QString& password);
// The same on the database store's connection.
bool AdministratorMatches(const QString& user, const QString& password);

// The sign-in check of the login form on the values as typed: both trimmed of blanks and control
// characters around them, neither may then be empty (no query is run), and the pair must match.
// A failing query throws.
bool SignInAdministrator(const DatabaseConnection& connection, const QString& typedUser, const QString& typedPassword);
