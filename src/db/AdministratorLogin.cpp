#include "db/AdministratorLogin.h"

#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
#include "db/TableNames.h"

bool AdministratorMatches(const QString& user, const QString& password)
{
    if (!TheDatabaseStore)
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    SqlQuery query(TheDatabaseStore->Connection);
    using namespace table_names;
    query.SQL << QStringLiteral("select * from %1 where").arg(Administrators)
              << QStringLiteral("(%1= :user) and").arg(AdministratorName)
              << QStringLiteral("(%1= :password)").arg(AdministratorPassword);
    query.BindValue(QStringLiteral(":user"), user);
    query.BindValue(QStringLiteral(":password"), password);
    query.Open();
    return !query.IsEmpty();
}
