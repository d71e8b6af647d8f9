#include "db/DatabaseStore.h"

#include "db/DatabaseError.h"
#include "db/IntegrationTables.h"
#include "db/SqlQuery.h"
#include "db/TableNames.h"

#include <exception>

DatabaseStore::DatabaseStore(QObject* parent)
    : QObject(parent), Connection(QStringLiteral("Connection")), Registers(Connection)
{
    setObjectName(QStringLiteral("DatabaseStore"));
    Registers.setObjectName(QStringLiteral("Registers"));
}

DatabaseStore::~DatabaseStore() = default;

bool DatabaseStore::Connect(const ConnectionValues& values, QString* error)
{
    if (values.server.isEmpty() || values.database.isEmpty() || values.user.isEmpty() || values.password.isEmpty()) {
        if (error)
            *error = QStringLiteral("Bağlantı ayarları eksik.");
        return false;
    }
    try {
        // No login prompt exists: connections are opened without ever asking the user.
        Connection.Server = values.server;
        Connection.DatabaseName = values.database;
        Connection.UserName = values.user;
        Connection.Password = values.password;
        Connection.Connect();
        return true;
    } catch (const std::exception& failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

void DatabaseStore::Prepare()
{
    CreateIntegrationTables(Connection);

    // Not guarded: without the register list the wizard cannot work, so start-up reports the error.
    Registers.Close();
    Registers.SQL = QStringList{QStringLiteral("select * from %1").arg(table_names::Registers)};
    try {
        Registers.Open();
    } catch (const std::exception&) {
        // On a write-protected database the table could not be created: that is the cause to name,
        // not the missing table.
        const QString readOnlyFile = Connection.ReadOnlyDatabaseFile();
        if (readOnlyFile.isEmpty())
            throw;
        throw DatabaseError(QStringLiteral("Veritabanı dosyası salt okunur, %1 tablosu oluşturulamadı: %2")
                                .arg(table_names::Registers, readOnlyFile));
    }
}

void DatabaseStore::ExecuteStatement(const QString& text)
{
    SqlQuery statement(Connection);
    statement.SQL << text;
    statement.ExecSQL();
}
