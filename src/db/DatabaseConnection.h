#pragma once

#include "db/DatabaseBackend.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The four values a connection to the pharmacy database is made with.
struct ConnectionValues {
    QString server;   // AnaMak
    QString database; // Data_Name
    QString user;     // User_Name
    QString password; // Pass_Name
};

// How an attempt to connect ended: connected, or the driver's message text.
struct ConnectResult {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// A connection value that the backend cannot carry as typed, in the words shown to the user: the
// first line names the field, the second says why.
struct RefusedValue {
    QString line1;
    QString line2;
    QString Text() const { return line1 + QLatin1Char(' ') + line2; }
};

// The first of the four values that the backend of this process (or the given one) cannot carry
// without changing what the driver reads: nothing is sent to a driver then. Only the ODBC backend
// refuses values here; the embedded one names a bad server or database name when connecting.
std::optional<RefusedValue> RefusedConnectionValue(const ConnectionValues& values);
std::optional<RefusedValue> RefusedConnectionValue(const ConnectionValues& values, const DatabaseBackend& backend);

// Opens the QSqlDatabase connection `connectionName` on the backend of this process (RAVENDO_DB),
// closing whatever that name held before. No dialog ever asks for a login and the login waits at most
// ten seconds. On the embedded backend a missing server folder or database file fails (nothing is
// created) and every connection gets the Turkish_CI_AS collation; user and password are not checked.
// A failed attempt leaves the named connection closed. A value that RefusedConnectionValue refuses
// fails with its text, without a connection attempt.
ConnectResult OpenNamedConnection(const QString& connectionName, const ConnectionValues& values);
ConnectResult OpenNamedConnection(const QString& connectionName, const ConnectionValues& values,
                                  const DatabaseBackend& backend);

// Closes and forgets the named connection. Queries on it must be finished first.
void CloseNamedConnection(const QString& connectionName);

// A named database connection with its four settings, opened on demand.
class DatabaseConnection {
public:
    explicit DatabaseConnection(const QString& connectionName);
    ~DatabaseConnection(); // closes and forgets the connection
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    QString Server;
    QString DatabaseName;
    QString UserName;
    QString Password;

    // Connects with the four settings. Throws DatabaseError with the driver's message on failure.
    void Connect();
    void Disconnect();
    bool Connected() const;

    const QString& ConnectionName() const { return m_name; }
    // The open QSqlDatabase; throws DatabaseError when the connection is not open.
    QSqlDatabase Database() const;
    // The file of an embedded database that could only be opened for reading (write-protected), or
    // an empty text.
    QString ReadOnlyDatabaseFile() const;

private:
    QString m_name;
};
