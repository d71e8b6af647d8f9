// The run context's database operations on the database store.
#include "app/RunContext.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"

#include <exception>

namespace {

// Runs one statement of the bootstrap on TableQuery; an error (the object exists, no right to create,
// a lost connection) is dropped so that the next statement runs regardless.
void RunIgnoringErrors(const QStringList& lines)
{
    SqlQuery& query = TheDatabaseStore->TableQuery;
    try {
        query.Close();
        query.Clear();
        query.SQL = lines;
        query.ExecSQL();
    } catch (const std::exception&) {
    }
}

} // namespace

bool RunContext::ConnectDatabase()
{
    const ConnectionSettings& values = *Settings;
    if (values.server.isEmpty() || values.database.isEmpty() || values.user.isEmpty() || values.password.isEmpty() ||
        !TheDatabaseStore)
        return false;
    try {
        // No login prompt exists: connections are opened without ever asking the user.
        DatabaseConnection& connection = TheDatabaseStore->Connection;
        connection.Server = values.server;
        connection.DatabaseName = values.database;
        connection.UserName = values.user;
        connection.Password = values.password;
        connection.Connect();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RunContext::PrepareDatabase()
{
    RunIgnoringErrors({QStringLiteral("CREATE TABLE [Incenico] ("),
                       QStringLiteral("\t[SeriNo] [varchar] (100) COLLATE Turkish_CI_AS NULL ,"),
                       QStringLiteral("\t[Durumu] [varchar] (10) COLLATE Turkish_CI_AS NULL ,"),
                       QStringLiteral("\t[TumBil] [varchar] (1) COLLATE Turkish_CI_AS NULL ,"),
                       QStringLiteral("\t[KIS1] [int],"), QStringLiteral("\t[KIS2] [int],"),
                       QStringLiteral("\t[KIS3] [int],"), QStringLiteral("\t[KIS4] [int],"),
                       QStringLiteral("\t[KIS5] [int]"), QStringLiteral(")")});
    RunIgnoringErrors({QStringLiteral("ALTER TABLE Incenico ADD KIS6 INT")});
    RunIgnoringErrors({QStringLiteral("CREATE TABLE [IncenicoKSM] ("), QStringLiteral("\t[id] [int],"),
                       QStringLiteral("\t[adi] [varchar] (24) COLLATE Turkish_CI_AS NULL ,"),
                       QStringLiteral("\t[KDV] [varchar] (2) COLLATE Turkish_CI_AS NULL "), QStringLiteral(")")});

    // Not guarded: without the register list the wizard cannot work, so start-up reports the error.
    RegisterList& registers = TheDatabaseStore->Registers;
    registers.Close();
    registers.SQL.clear();
    registers.SQL << QStringLiteral("select * from Incenico");
    try {
        registers.Open();
    } catch (const std::exception&) {
        // On a write-protected database the table could not be created: that is the cause to name,
        // not the missing table.
        const QString readOnlyFile = TheDatabaseStore->Connection.ReadOnlyDatabaseFile();
        if (readOnlyFile.isEmpty())
            throw;
        throw DatabaseError(
            QStringLiteral("Veritabanı dosyası salt okunur, Incenico tablosu oluşturulamadı: %1").arg(readOnlyFile));
    }
}

void RunContext::ExecuteStatement(const QString& text)
{
    SqlQuery& query = TheDatabaseStore->StatementQuery;
    query.Close();
    query.Clear();
    query.SQL << text;
    query.ExecSQL();
}
