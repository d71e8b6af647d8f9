#include "db/SqliteCollation.h"

#include "db/TurkishCollation.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstring>
#include <sqlite3.h>

bool RegisterTurkishCollation(sqlite3* handle)
{
    if (!handle)
        return false;
    return sqlite3_create_collation_v2(handle, TurkishCollationName, SQLITE_UTF8, nullptr,
                                       &CompareTurkishCI_AS_Callback, nullptr) == SQLITE_OK;
}

bool RegisterTurkishCollation(const QSqlDatabase& database)
{
    return RegisterTurkishCollation(SqliteHandle(database));
}

sqlite3* SqliteHandle(const QSqlDatabase& database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    // The QSQLITE plugin links the same system SQLite library as this program, so its handle can be
    // given to that library's functions.
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}
