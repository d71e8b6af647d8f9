// The run context's database operations on the data module.
#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"
#include "db/DatabaseError.h"

#include <exception>

namespace {

// Runs one statement of the bootstrap on YQuery; an error (the object exists, no right to create,
// a lost connection) is dropped so that the next statement runs regardless.
void RunIgnoringErrors(const QStringList& lines)
{
    SqlQuery& query = DBForm->YQuery;
    try {
        query.Close();
        query.Clear();
        query.SQL = lines;
        query.ExecSQL();
    } catch (const std::exception&) {
    }
}

} // namespace

bool TVessa::ConnectDatabase()
{
    const TBaglantiType& values = *Baglanti;
    if (values.AnaMak.isEmpty() || values.Data_Name.isEmpty() || values.User_Name.isEmpty() ||
        values.Pass_Name.isEmpty() || !DBForm)
        return false;
    try {
        // No login prompt exists: connections are opened without ever asking the user.
        DatabaseConnection& connection = DBForm->MSConnection;
        connection.Server = values.AnaMak;
        connection.DatabaseName = values.Data_Name;
        connection.UserName = values.User_Name;
        connection.Password = values.Pass_Name;
        connection.Connect();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TVessa::PrepareDatabase()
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
    RegisterList& registers = DBForm->AyarDB;
    registers.Close();
    registers.SQL.clear();
    registers.SQL << QStringLiteral("select * from Incenico");
    try {
        registers.Open();
    } catch (const std::exception&) {
        // On a write-protected database the table could not be created: that is the cause to name,
        // not the missing table.
        const QString readOnlyFile = DBForm->MSConnection.ReadOnlyDatabaseFile();
        if (readOnlyFile.isEmpty())
            throw;
        throw DatabaseError(
            QStringLiteral("Veritabanı dosyası salt okunur, Incenico tablosu oluşturulamadı: %1").arg(readOnlyFile));
    }
}

void TVessa::ExecuteStatement(const QString& text)
{
    SqlQuery& query = DBForm->ExecQuery;
    query.Close();
    query.Clear();
    query.SQL << text;
    query.ExecSQL();
}
