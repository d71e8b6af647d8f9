/*
 * Opens and closes named Qt SQL connections on the backend chosen by the environment. The embedded
 * SQLite path checks the names, then the server folder and database file, opens without creating,
 * adds the Turkish collation and probes the file. The ODBC path refuses values the driver cannot
 * carry and builds a quoted connection string. Both get their QSqlDatabase from FreshConnection,
 * which reuses a name's connection when its driver matches and replaces it otherwise.
 * DatabaseConnection wraps one name with its four settings, opens it through OpenNamedConnection,
 * and closes and forgets it when destroyed.
 */
#include "db/DatabaseConnection.h"

#include "db/ConnectionString.h"
#include "db/DatabaseError.h"
#include "db/SqliteCollation.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

namespace {

const QString SqliteDriver = QStringLiteral("QSQLITE");
const QString OdbcDriver = QStringLiteral("QODBC");

ConnectResult Failure(const QString& message)
{
    return {false, message};
}

// The named connection for `driver`, closed, created when missing or made for another driver.
QSqlDatabase FreshConnection(const QString& name, const QString& driver)
{
    // A connection of the same driver is only closed and then reused with new settings. One made
    // for another driver is removed and added again under the same name.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name, false);
        if (existing.driverName() == driver) {
            existing.close();
            return existing;
        }
        // Dropping this copy before removeDatabase means no handle to the old connection is still
        // alive when Qt removes it.
        existing = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    return QSqlDatabase::addDatabase(driver, name);
}

QString FaultText(OdbcValueFault fault)
{
    // These are the Turkish reasons shown as the second line of a RefusedValue. None has no text.
    switch (fault) {
    case OdbcValueFault::NulCharacter:
        return QStringLiteral("NUL (0) karakteri kullanılamaz.");
    case OdbcValueFault::DsnText:
        return QStringLiteral("\".dsn\" ifadesi kullanılamaz.");
    case OdbcValueFault::BraceInBraces:
        return QStringLiteral("\";\" ya da başta \"{\" varsa \"}\" kullanılamaz.");
    case OdbcValueFault::None:
        break;
    }
    return QString();
}

ConnectResult OpenSqlite(const QString& name, const ConnectionValues& values, const QString& root)
{
    // A name that cannot be one folder or file name is the name's fault, whatever exists.
    if (!IsEmbeddedServerName(values.server))
        return Failure(QStringLiteral("\"%1\" sunucusu bulunamadı.").arg(values.server));
    if (!IsEmbeddedName(values.database))
        return Failure(QStringLiteral("\"%1\" veritabanı adı kullanılamaz.").arg(values.database));
    const QString file = SqliteDatabaseFile(root, values.server, values.database);
    // The file's parent is the server folder, or for a named instance the instance's subfolder.
    // When it is missing, the server is reported as not found rather than the database.
    if (!QFileInfo(QFileInfo(file).path()).isDir())
        return Failure(QStringLiteral("\"%1\" sunucusu bulunamadı.").arg(values.server));
    if (!QFileInfo(file).isFile())
        return Failure(
            QStringLiteral("\"%1\" sunucusunda \"%2\" veritabanı bulunamadı.").arg(values.server, values.database));

    QSqlDatabase db = FreshConnection(name, SqliteDriver);
    // mode=rw refuses a missing file instead of creating an empty database (it may vanish after the
    // check above); a write-protected file opens for reading.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    // The path is made a fully encoded file URL, so a "?" or "#" in a folder name is
    // percent-encoded and cannot be read as the start of the query part.
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    if (!db.open())
        return Failure(DatabaseError::MessageOf(db.lastError()));
    // The connection is closed on this failure, so a failed attempt never leaves it open without
    // the collation.
    if (!RegisterTurkishCollation(db)) {
        db.close();
        return Failure(QStringLiteral("Turkish_CI_AS karşılaştırma kuralı tanımlanamadı."));
    }
    // SQLite reads the file lazily: a file that is not a database would only fail at the first query.
    QString checkError;
    {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("select count(*) from sqlite_master")))
            checkError = DatabaseError::MessageOf(check.lastError());
    }
    if (!checkError.isEmpty()) {
        db.close();
        return Failure(checkError);
    }
    return {true, QString()};
}

OdbcConnectionValues OdbcValues(const ConnectionValues& values, const DatabaseBackend& backend)
{
    // The driver and the extra attributes come from the backend, and the other four from the
    // values, in the order OdbcConnectionValues declares them.
    return {backend.odbcDriver, values.server, values.database, values.user, values.password, backend.odbcOptions};
}

ConnectResult OpenOdbc(const QString& name, const ConnectionValues& values, const DatabaseBackend& backend)
{
    // This runs before the driver check and before any connection exists, so a refused value is
    // reported as such and never reaches a driver.
    if (const std::optional<RefusedValue> refused = RefusedConnectionValue(values, backend))
        return Failure(refused->Text());
    if (!QSqlDatabase::isDriverAvailable(OdbcDriver))
        return Failure(QStringLiteral("QODBC veritabanı sürücüsü yüklenemedi."));
    QSqlDatabase db = FreshConnection(name, OdbcDriver);
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=10;SQL_ATTR_CONNECTION_TIMEOUT=10"));
    // User and password travel quoted inside the connection string; Qt would append them unquoted.
    db.setDatabaseName(OdbcConnectionString(OdbcValues(values, backend)));
    if (!db.open())
        return Failure(DatabaseError::MessageOf(db.lastError()));
    return {true, QString()};
}

} // namespace

std::optional<RefusedValue> RefusedConnectionValue(const ConnectionValues& values)
{
    return RefusedConnectionValue(values, SelectedDatabaseBackend());
}

std::optional<RefusedValue> RefusedConnectionValue(const ConnectionValues& values, const DatabaseBackend& backend)
{
    // The embedded backend checks its names itself in OpenSqlite, and an Invalid backend fails in
    // OpenNamedConnection. Neither refuses values here.
    if (backend.kind != DatabaseBackend::Kind::Odbc)
        return std::nullopt;
    const std::optional<UncarriableValue> uncarriable = FirstUncarriableValue(OdbcValues(values, backend));
    if (!uncarriable)
        return std::nullopt;
    // For example, a password holding NUL gives a first line naming "Şifre" and, as the second,
    // the NUL text from FaultText.
    return RefusedValue{QStringLiteral("\"%1\" değeri sürücüye iletilemez:").arg(uncarriable->field),
                        FaultText(uncarriable->fault)};
}

ConnectResult OpenNamedConnection(const QString& connectionName, const ConnectionValues& values)
{
    return OpenNamedConnection(connectionName, values, SelectedDatabaseBackend());
}

ConnectResult OpenNamedConnection(const QString& connectionName, const ConnectionValues& values,
                                  const DatabaseBackend& backend)
{
    // Closing first means a failing attempt, and an Invalid backend too, leaves the name closed
    // rather than still open on its old settings.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::database(connectionName, false).close();
    switch (backend.kind) {
    case DatabaseBackend::Kind::Sqlite:
        return OpenSqlite(connectionName, values, backend.sqliteRoot);
    case DatabaseBackend::Kind::Odbc:
        return OpenOdbc(connectionName, values, backend);
    case DatabaseBackend::Kind::Invalid:
        break;
    }
    // Only an Invalid backend reaches this; the message quotes the RAVENDO_DB value that was not
    // understood.
    return Failure(QStringLiteral("RAVENDO_DB değeri anlaşılamadı: \"%1\"").arg(backend.setting));
}

void CloseNamedConnection(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    // The connection is closed before the name is removed; a later OpenNamedConnection then adds
    // it anew through FreshConnection.
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

DatabaseConnection::DatabaseConnection(const QString& connectionName) : m_name(connectionName) {}

DatabaseConnection::~DatabaseConnection()
{
    CloseNamedConnection(m_name);
}

void DatabaseConnection::Connect()
{
    // The four settings are read at each call, so a change to Server, DatabaseName, UserName or
    // Password takes effect at the next Connect.
    const ConnectResult result = OpenNamedConnection(m_name, {Server, DatabaseName, UserName, Password});
    if (!result)
        throw DatabaseError(result.error);
}

void DatabaseConnection::Disconnect()
{
    // Only closes: the name stays registered, so a later Connect reuses it and Connected reports
    // false.
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::database(m_name, false).close();
}

bool DatabaseConnection::Connected() const
{
    // Passing false to database() never opens the connection, so asking whether it is connected
    // cannot connect it.
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase DatabaseConnection::Database() const
{
    if (!Connected())
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return QSqlDatabase::database(m_name, false);
}

QString DatabaseConnection::ReadOnlyDatabaseFile() const
{
    if (!Connected())
        return QString();
    // SQLite opens a file it may not write for reading only, and says so when asked.
    sqlite3* handle = SqliteHandle(QSqlDatabase::database(m_name, false));
    // A null handle, or any answer but 1 from sqlite3_db_readonly (0 for writable, -1 for no such
    // database), gives an empty text.
    if (!handle || sqlite3_db_readonly(handle, "main") != 1)
        return QString();
    const char* file = sqlite3_db_filename(handle, "main");
    // SQLite gives the file name as UTF-8; a null pointer gives an empty text.
    return file ? QString::fromUtf8(file) : QString();
}
