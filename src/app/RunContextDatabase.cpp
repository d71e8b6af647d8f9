// The run context's database operations on the database store.
#include "app/RunContext.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
#include "db/TableNames.h"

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

bool RunContext::ConnectDatabase(QString* error)
{
    const ConnectionSettings& values = *Settings;
    if (values.server.isEmpty() || values.database.isEmpty() || values.user.isEmpty() || values.password.isEmpty() ||
        !TheDatabaseStore) {
        if (error)
            *error = QStringLiteral("Bağlantı ayarları eksik.");
        return false;
    }
    try {
        // No login prompt exists: connections are opened without ever asking the user.
        DatabaseConnection& connection = TheDatabaseStore->Connection;
        connection.Server = values.server;
        connection.DatabaseName = values.database;
        connection.UserName = values.user;
        connection.Password = values.password;
        connection.Connect();
        return true;
    } catch (const std::exception& failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

void RunContext::PrepareDatabase()
{
    using namespace table_names;
    const QStringList& choice = DepartmentChoices;
    RunIgnoringErrors({QStringLiteral("CREATE TABLE [%1] (").arg(Registers),
                       QStringLiteral("\t[%1] [varchar] (100) COLLATE Turkish_CI_AS NULL ,").arg(SerialNumber),
                       QStringLiteral("\t[%1] [varchar] (10) COLLATE Turkish_CI_AS NULL ,").arg(Status),
                       QStringLiteral("\t[%1] [varchar] (1) COLLATE Turkish_CI_AS NULL ,").arg(AllInformation),
                       QStringLiteral("\t[%1] [int],").arg(choice[0]), QStringLiteral("\t[%1] [int],").arg(choice[1]),
                       QStringLiteral("\t[%1] [int],").arg(choice[2]), QStringLiteral("\t[%1] [int],").arg(choice[3]),
                       QStringLiteral("\t[%1] [int]").arg(choice[4]), QStringLiteral(")")});
    RunIgnoringErrors({QStringLiteral("ALTER TABLE %1 ADD %2 INT").arg(Registers, choice[5])});
    RunIgnoringErrors(
        {QStringLiteral("CREATE TABLE [%1] (").arg(Departments), QStringLiteral("\t[%1] [int],").arg(DepartmentId),
         QStringLiteral("\t[%1] [varchar] (24) COLLATE Turkish_CI_AS NULL ,").arg(DepartmentName),
         QStringLiteral("\t[%1] [varchar] (2) COLLATE Turkish_CI_AS NULL ").arg(DepartmentTax), QStringLiteral(")")});

    // Not guarded: without the register list the wizard cannot work, so start-up reports the error.
    RegisterList& registers = TheDatabaseStore->Registers;
    registers.Close();
    registers.SQL.clear();
    registers.SQL << QStringLiteral("select * from %1").arg(Registers);
    try {
        registers.Open();
    } catch (const std::exception&) {
        // On a write-protected database the table could not be created: that is the cause to name,
        // not the missing table.
        const QString readOnlyFile = TheDatabaseStore->Connection.ReadOnlyDatabaseFile();
        if (readOnlyFile.isEmpty())
            throw;
        throw DatabaseError(QStringLiteral("Veritabanı dosyası salt okunur, %1 tablosu oluşturulamadı: %2")
                                .arg(Registers, readOnlyFile));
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
