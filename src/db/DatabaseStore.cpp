/*
 * Builds the store's connection and the three objects that run on it, and clears the process-wide
 * reference when the store it points at is destroyed.
 */
#include "db/DatabaseStore.h"

DatabaseStore* TheDatabaseStore = nullptr;

DatabaseStore::DatabaseStore(QObject* parent)
    : QObject(parent), Connection(QStringLiteral("Connection")), StatementQuery(Connection), TableQuery(Connection),
      Registers(Connection)
{
    setObjectName(QStringLiteral("DatabaseStore"));
    Registers.setObjectName(QStringLiteral("Registers"));
}

DatabaseStore::~DatabaseStore()
{
    // Only the store the reference names clears it, so destroying any other store leaves the
    // reference in place.
    if (TheDatabaseStore == this)
        TheDatabaseStore = nullptr;
}
