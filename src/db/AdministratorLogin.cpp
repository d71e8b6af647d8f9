/*
 * Checks an administrator's name and password against the administrators table, on a given
 * connection or on the database store's. SignInAdministrator trims the typed input first and turns
 * away empty input before any query.
 */
#include "db/AdministratorLogin.h"

#include "base/Trim.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
#include "db/TableNames.h"

bool AdministratorMatches(const DatabaseConnection& connection, const QString& user, const QString& password)
{
    SqlQuery query(connection);
    using namespace table_names;
    // Any returned row counts as a match. The statement text holds only table and column names;
    // both values arrive through the two bindings below.
    query.SQL << QStringLiteral("select * from %1 where").arg(Administrators)
              << QStringLiteral("(%1= :user) and").arg(AdministratorName)
              << QStringLiteral("(%1= :password)").arg(AdministratorPassword);
    query.BindValue(QStringLiteral(":user"), user);
    query.BindValue(QStringLiteral(":password"), password);
    query.Open();
    return !query.IsEmpty();
}

bool AdministratorMatches(const QString& user, const QString& password)
{
    // Without a database store there is no connection to ask, so this throws a DatabaseError
    // instead of answering false.
    if (!TheDatabaseStore)
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return AdministratorMatches(TheDatabaseStore->Connection, user, password);
}

bool SignInAdministrator(const DatabaseConnection& connection, const QString& typedUser, const QString& typedPassword)
{
    const QString user = TrimmedText(typedUser);
    const QString password = TrimmedText(typedPassword);
    if (user.isEmpty() || password.isEmpty())
        return false;
    return AdministratorMatches(connection, user, password);
}
