#include "db/AdministratorLogin.h"

#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"

bool AdministratorMatches(const QString& user, const QString& password)
{
    if (!TheDatabaseStore)
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    SqlQuery query(TheDatabaseStore->Connection);
    query.SQL << QStringLiteral("select * from yonetici where") << QStringLiteral("(kullanici_adi= :user) and")
              << QStringLiteral("(sifre= :password)");
    query.BindValue(QStringLiteral(":user"), user);
    query.BindValue(QStringLiteral(":password"), password);
    query.Open();
    return !query.IsEmpty();
}
