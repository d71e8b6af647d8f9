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

QString SqliteDatabaseFile(const QString& root, const QString& server, const QString& database)
{
    if (!IsEmbeddedName(server) || !IsEmbeddedName(database))
        return QString();
    return QDir(root).filePath(server + QLatin1Char('/') + database + QStringLiteral(".sqlite3"));
}
