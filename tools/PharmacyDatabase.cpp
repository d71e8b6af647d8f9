/*
 * Creates a new SQLite file at the path that SqliteDatabaseFile derives from root, server and
 * database, and fills it with the yonetici and its tables. CreatePharmacyDatabase refuses an
 * invalid name or an existing file. It opens a uniquely named Qt connection and registers the
 * Turkish_CI_AS collation before CreateTables, because the table definition uses it. On any
 * failure it closes the connection and deletes the file before throwing.
 */
#include "PharmacyDatabase.h"

#include "db/DatabaseBackend.h"
#include "db/SqlQuery.h"
#include "db/SqliteCollation.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>
#include <stdexcept>

namespace {

std::runtime_error Failure(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

void CreateTables(const QSqlDatabase& db, const PharmacyAdministrator& administrator)
{
    // The text columns declare Turkish_CI_AS, so this statement needs the collation registered on
    // this connection first.
    RunStatement(db, QStringLiteral("CREATE TABLE yonetici (\r\n"
                                    "\tkullanici_adi varchar(50) COLLATE Turkish_CI_AS NULL,\r\n"
                                    "\tsifre varchar(50) COLLATE Turkish_CI_AS NULL,\r\n"
                                    "\tyonetici int NULL\r\n)"));
    // Name and password are bound as parameters, so they are stored exactly as given.
    RunStatement(
        db, QStringLiteral("INSERT INTO yonetici (kullanici_adi, sifre, yonetici) VALUES (:name, :password, 1)"),
        {{QStringLiteral(":name"), administrator.name}, {QStringLiteral(":password"), administrator.password}});
    RunStatement(db, QStringLiteral("CREATE TABLE its (satturodeme int NULL, PerTur int NULL)"));
    // Only these three fixed literals are substituted into the statement.
    for (const char* row : {"0, 1", "0, 2", "1, 1"})
        RunStatement(db, QStringLiteral("INSERT INTO its (satturodeme, PerTur) VALUES (%1)").arg(QLatin1String(row)));
}

} // namespace

QString CreatePharmacyDatabase(const QString& root, const QString& server, const QString& database,
                               const PharmacyAdministrator& administrator)
{
    const QString file = SqliteDatabaseFile(root, server, database);
    if (file.isEmpty())
        throw Failure(QStringLiteral("Geçersiz sunucu ya da veritabanı adı: \"%1\", \"%2\"").arg(server, database));
    if (QFileInfo::exists(file))
        throw Failure(QStringLiteral("Veritabanı zaten var: %1").arg(file));
    if (!QDir().mkpath(QFileInfo(file).path()))
        throw Failure(QStringLiteral("Sunucu klasörü oluşturulamadı: %1").arg(QFileInfo(file).path()));

    // Each call gets its own connection name, so a repeated or concurrent call never reuses a
    // registered connection; being atomic keeps the increment correct across threads.
    static std::atomic<int> counter{0};
    const QString connectionName = QStringLiteral("make-pharmacy-db-%1").arg(++counter);
    QString error;
    {
        // db lives only in this block, so it is destroyed before removeDatabase, which Qt requires
        // for a connection to be removed while not in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        if (!db.open())
            error = db.lastError().text();
        else if (!RegisterTurkishCollation(db))
            error = QStringLiteral("Turkish_CI_AS karşılaştırma kuralı tanımlanamadı.");
        else {
            try {
                CreateTables(db, administrator);
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!error.isEmpty()) {
        // Deletes the half-made file, so a later call does not fail on the exists check.
        QFile::remove(file);
        throw Failure(QStringLiteral("Veritabanı oluşturulamadı: %1").arg(error));
    }
    return file;
}
