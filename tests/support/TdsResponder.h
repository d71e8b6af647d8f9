#pragma once

#include "support/TdsWire.h"

#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

// A stand-in SQL Server on a free port of 127.0.0.1, or of another loopback address (the host of a
// named instance, whose port the driver asks of the SQL Server Browser), that shows what an ODBC
// driver really sends at login: it answers the pre-login without encryption, takes the LOGIN7 packet
// that follows apart and refuses the login as SQL Server does (error 18456), so the driver's connect
// fails at once.
class TdsResponder {
public:
    using Login = tds::Login;

    explicit TdsResponder(const char* loopbackAddress = "127.0.0.1");
    ~TdsResponder();
    TdsResponder(const TdsResponder&) = delete;
    TdsResponder& operator=(const TdsResponder&) = delete;

    quint16 Port() const { return m_port; }
    QList<Login> Logins() const;
    int Connections() const; // every TCP connection accepted, a login or not

private:
    void Serve();
    void Converse(int connection);

    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<Login> m_logins;
    int m_connections = 0;
    std::thread m_thread;
};

class TestEnvironment;

// Points the program's ODBC backend at the FreeTDS driver (RAVENDO_DB=odbc, RAVENDO_ODBC_DRIVER=FreeTDS)
// and the driver at `port` (RAVENDO_ODBC_OPTIONS=Port=<port>; without a port the driver finds it
// itself, for a named instance through the SQL Server Browser), through a driver list and an empty
// FreeTDS configuration in the test's folder, so that nothing of this machine's set-up takes part.
void UseFreeTdsOn(const TestEnvironment& env, std::optional<quint16> port);
