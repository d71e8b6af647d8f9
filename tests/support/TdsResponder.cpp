/*
 * Listens on a TCP port that the kernel picks on a loopback address and serves one connection at a
 * time on a background thread. Pre-login messages are answered and the conversation goes on; the
 * first LOGIN7 is decoded, recorded and refused. Any other message ends the conversation. The
 * accepted-connection count and the recorded logins are shared with the test thread under m_mutex.
 * The destructor raises m_stop, which the accept loop and ReadMessage both check at least every 20
 * ms, so joining the thread returns promptly.
 */
#include "support/TdsResponder.h"

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <arpa/inet.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// An ERROR token with SQL Server's "login failed" (18456), then DONE with its error flag.
QByteArray LoginRefusal(const QString& user)
{
    tds::Tokens tokens;
    tokens.ErrorMessage(18456, QStringLiteral("Login failed for user '%1'.").arg(user), 14);
    tokens.DoneToken(tds::Tokens::Done::Statement, tds::Tokens::Error);
    return tokens.Bytes();
}

} // namespace

TdsResponder::TdsResponder(const char* loopbackAddress)
{
    // SOCK_CLOEXEC keeps the listening socket out of any program the test starts, so only this
    // process holds the port.
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // sin_port stays zero, so bind lets the kernel choose a free port, which getsockname then
    // writes back into `address`; `size` is both the buffer length and the length returned.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    socklen_t size = sizeof address;
    if (m_socket < 0 || inet_pton(AF_INET, loopbackAddress, &address.sin_addr) != 1 ||
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_socket, 8) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    // The thread starts last, so Serve sees m_socket and m_port already set.
    m_thread = std::thread([this] { Serve(); });
}

TdsResponder::~TdsResponder()
{
    // The stop flag comes first: Serve's poll and any ReadMessage still waiting see it within
    // about 20 ms. The listening socket is closed only after the join, once the thread can no
    // longer touch it.
    m_stop = true;
    m_thread.join();
    close(m_socket);
}

QList<TdsResponder::Login> TdsResponder::Logins() const
{
    const std::lock_guard lock(m_mutex);
    return m_logins;
}

int TdsResponder::Connections() const
{
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

void TdsResponder::Serve()
{
    while (!m_stop) {
        pollfd ready = {m_socket, POLLIN, 0};
        // The 20 ms timeout makes the loop re-check m_stop; a timeout or a poll error just loops
        // again.
        if (poll(&ready, 1, 20) <= 0)
            continue;
        const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        {
            const std::lock_guard lock(m_mutex);
            ++m_connections;
        }
        // Connections are served one after another: a second client waits in the listen backlog of
        // 8 until this conversation is over.
        Converse(connection);
        close(connection);
    }
}

void TdsResponder::Converse(int connection)
{
    // The loop ends when ReadMessage gives nothing: the peer closed, the stop flag rose or a
    // message took longer than its deadline.
    while (const std::optional<tds::Message> message = tds::ReadMessage(connection, m_stop)) {
        if (message->type == tds::Prelogin) {
            tds::SendMessage(connection, tds::Response, tds::PreloginAnswer());
            continue;
        }
        // Any message other than pre-login or LOGIN7 ends the conversation, and Serve closes the
        // connection.
        if (message->type != tds::Login7)
            return;
        const std::optional<Login> login = tds::DecodeLogin7(message->payload);
        if (!login)
            return;
        {
            const std::lock_guard lock(m_mutex);
            // The login is recorded before the refusal is sent, so a test that sees its connect
            // fail already finds the login in Logins().
            m_logins.append(*login);
        }
        tds::SendMessage(connection, tds::Response, LoginRefusal(login->user));
        return;
    }
}

void UseFreeTdsOn(const TestEnvironment& env, std::optional<quint16> port)
{
    QFile drivers(env.Root() + QStringLiteral("/odbcinst.ini"));
    if (!drivers.open(QIODevice::WriteOnly) ||
        drivers.write("[FreeTDS]\nDescription=FreeTDS\nDriver=" FREETDS_ODBC_DRIVER "\n") < 0)
        throw std::runtime_error("cannot write the driver list");
    drivers.close();
    // Opening with WriteOnly creates or truncates the file, leaving odbc.ini and freetds.conf
    // empty.
    QFile(env.Root() + QStringLiteral("/odbc.ini")).open(QIODevice::WriteOnly);
    QFile(env.Root() + QStringLiteral("/freetds.conf")).open(QIODevice::WriteOnly);
    qputenv("ODBCSYSINI", env.Root().toUtf8());
    // The bare file name is looked up in the folder that ODBCSYSINI names.
    qputenv("ODBCINSTINI", "odbcinst.ini");
    qputenv("ODBCINI", (env.Root() + QStringLiteral("/odbc.ini")).toUtf8());
    qputenv("FREETDSCONF", (env.Root() + QStringLiteral("/freetds.conf")).toUtf8());
    // With TDSDUMP unset, FreeTDS writes no protocol log from an outside setting.
    qunsetenv("TDSDUMP");
    qputenv("RAVENDO_DB", "odbc");
    qputenv("RAVENDO_ODBC_DRIVER", "FreeTDS");
    if (port)
        qputenv("RAVENDO_ODBC_OPTIONS", "Port=" + QByteArray::number(*port));
    else
        qunsetenv("RAVENDO_ODBC_OPTIONS");
}
