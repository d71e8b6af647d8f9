/*
 * Turns the RAVENDO_DB, RAVENDO_ODBC_DRIVER and RAVENDO_ODBC_OPTIONS values into a backend choice.
 * For the embedded backend it maps a server and database name to a file under the root folder. The
 * name checks keep each server, instance and database name to a single folder or file name inside
 * its parent.
 */
#include "db/DatabaseBackend.h"

#include <QDir>

bool IsEmbeddedName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
#ifdef Q_OS_WIN
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
#endif
    return true;
}

QString DefaultOdbcDriver()
{
#ifdef Q_OS_WIN
    return QStringLiteral("SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

DatabaseBackend ParseDatabaseBackend(const QString& ravendoDb, const QString& odbcDriver, const QString& odbcOptions)
{
    DatabaseBackend backend;
    const QString sqlitePrefix = QStringLiteral("sqlite:");
    // An empty value, as from an unset variable, selects ODBC. An empty driver name falls back to
    // the platform default.
    if (ravendoDb.isEmpty() || ravendoDb == QLatin1String("odbc")) {
        backend.kind = DatabaseBackend::Kind::Odbc;
        backend.odbcDriver = odbcDriver.isEmpty() ? DefaultOdbcDriver() : odbcDriver;
        backend.odbcOptions = odbcOptions;
    } else if (ravendoDb.startsWith(sqlitePrefix) && ravendoDb.size() > sqlitePrefix.size()) {
        backend.kind = DatabaseBackend::Kind::Sqlite;
        backend.sqliteRoot = ravendoDb.mid(sqlitePrefix.size());
    } else {
        backend.kind = DatabaseBackend::Kind::Invalid;
        backend.setting = ravendoDb;
    }
    return backend;
}

DatabaseBackend SelectedDatabaseBackend()
{
    return ParseDatabaseBackend(qEnvironmentVariable("RAVENDO_DB"), qEnvironmentVariable("RAVENDO_ODBC_DRIVER"),
                                qEnvironmentVariable("RAVENDO_ODBC_OPTIONS"));
}

bool IsEmbeddedServerName(const QString& server)
{
    // Only the first backslash splits. "PC\SQLEXPRESS" checks "PC" and "SQLEXPRESS", while "A\B\C"
    // gives instance "B\C", which the last test refuses even where IsEmbeddedName allows a
    // backslash.
    const qsizetype separator = server.indexOf(QLatin1Char('\\'));
    if (separator < 0)
        return IsEmbeddedName(server);
    const QString instance = server.mid(separator + 1);
    return IsEmbeddedName(server.left(separator)) && IsEmbeddedName(instance) && !instance.contains(QLatin1Char('\\'));
}

QString SqliteDatabaseFile(const QString& root, const QString& server, const QString& database)
{
    if (!IsEmbeddedServerName(server) || !IsEmbeddedName(database))
        return QString();
    // A named instance becomes a subfolder: root "/data", server "PC\SQLEXPRESS" and database
    // "Eczane" give "/data/PC/SQLEXPRESS/Eczane.sqlite3".
    const QString serverFolder = QString(server).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(root).filePath(serverFolder + QLatin1Char('/') + database + QStringLiteral(".sqlite3"));
}
