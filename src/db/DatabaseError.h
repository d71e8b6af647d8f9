#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// An error reported by the database or its driver. what() is the driver's message text (UTF-8), so
// the default error display shows the database's own message.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    explicit DatabaseError(const QSqlError& error) : DatabaseError(MessageOf(error)) {}

    // The database's text when there is one (it names the real cause), otherwise the driver's.
    static QString MessageOf(const QSqlError& error)
    {
        const QString database = error.databaseText().trimmed();
        const QString driver = error.driverText().trimmed();
        if (!database.isEmpty())
            return database;
        if (!driver.isEmpty())
            return driver;
        return QStringLiteral("Bilinmeyen veritabanı hatası.");
    }
};
