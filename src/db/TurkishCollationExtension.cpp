// The Turkish_CI_AS collation as a SQLite loadable extension, for connections that this program does
// not open itself (the SQLite ODBC driver's LoadExt option, the sqlite3 shell's .load).
#include "db/TurkishCollation.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#ifdef _WIN32
#define TURKISH_COLLATION_EXPORT __declspec(dllexport)
#else
#define TURKISH_COLLATION_EXPORT __attribute__((visibility("default")))
#endif

// Found by SQLite from the library's file name (libturkishcollation).
extern "C" TURKISH_COLLATION_EXPORT int sqlite3_turkishcollation_init(sqlite3* db, char** errorMessage,
                                                                      const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)errorMessage;
    return sqlite3_create_collation_v2(db, TurkishCollationName, SQLITE_UTF8, nullptr, &CompareTurkishCI_AS_Callback,
                                       nullptr);
}
