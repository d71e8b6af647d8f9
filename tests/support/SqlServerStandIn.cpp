/*
 * Runs a loopback TDS server. The constructor binds a listening socket and starts Serve, which
 * accepts connections and gives each one its own thread running Converse. Converse answers
 * prelogin, login, SQL batch, procedure call and attention messages until ReadMessage yields
 * nothing. It records each batch and call under the mutex before the session answers it. The
 * destructor raises m_stop and joins the accepting thread before the conversation threads.
 */
#include "support/SqlServerStandIn.h"

#include "support/TdsSession.h"

#include <arpa/inet.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

SqlServerStandIn::SqlServerStandIn(const QString& databaseFile) : m_databaseFile(databaseFile)
{
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at 0, so bind picks a free one and getsockname reads back which.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_socket, 8) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

SqlServerStandIn::~SqlServerStandIn()
{
    // Serve is joined before m_conversations is walked, because its thread is the one that appends
    // to the list.
    m_stop = true;
    m_thread.join();
    for (std::thread& conversation : m_conversations)
        conversation.join();
    close(m_socket);
}

QList<SqlServerRequest> SqlServerStandIn::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

QStringList SqlServerStandIn::Faults() const
{
    const std::lock_guard lock(m_mutex);
    return m_faults;
}

void SqlServerStandIn::Record(const SqlServerRequest& request)
{
    const std::lock_guard lock(m_mutex);
    m_requests.append(request);
}

void SqlServerStandIn::RecordFault(const QString& fault)
{
    const std::lock_guard lock(m_mutex);
    m_faults.append(fault);
}

void SqlServerStandIn::Serve()
{
    while (!m_stop) {
        pollfd ready = {m_socket, POLLIN, 0};
        // The 20 ms poll lets the loop see m_stop soon after the destructor sets it, instead of
        // blocking in accept.
        if (poll(&ready, 1, 20) <= 0)
            continue;
        const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Each connection is closed by its own thread once Converse returns, whether the stream
        // ended or a fault stopped it.
        m_conversations.emplace_back([this, connection] {
            Converse(connection);
            close(connection);
        });
    }
}

void SqlServerStandIn::Converse(int connection)
{
    // The session, one handle on the database file, exists only after a LOGIN7; another login on
    // the same connection replaces it with a fresh one.
    std::optional<TdsSession> session;
    // The client's process id from the login is stamped on every request recorded afterwards on
    // this connection.
    quint32 clientProcess = 0;
    try {
        while (const std::optional<tds::Message> message = tds::ReadMessage(connection, m_stop)) {
            switch (message->type) {
            case tds::Prelogin:
                tds::SendMessage(connection, tds::Response, tds::PreloginAnswer());
                break;
            case tds::Login7: {
                const std::optional<tds::Login> login = tds::DecodeLogin7(message->payload);
                if (!login)
                    throw std::runtime_error("a LOGIN7 request too short to read");
                clientProcess = login->clientProcess;
                session.emplace(m_databaseFile);
                tds::Tokens tokens;
                tokens.LoginAccepted(login->database);
                tds::SendMessage(connection, tds::Response, tokens.Bytes());
                break;
            }
            case tds::SqlBatch: {
                if (!session)
                    throw std::runtime_error("a SQL batch before the login");
                SqlServerRequest request;
                request.clientProcess = clientProcess;
                request.statement = tds::DecodeSqlBatch(message->payload);
                Record(request);
                tds::SendMessage(connection, tds::Response, session->AnswerBatch(request.statement));
                break;
            }
            case tds::RemoteProcedureCall: {
                if (!session)
                    throw std::runtime_error("a procedure call before the login");
                const tds::ProcedureCall call = tds::DecodeProcedureCall(message->payload);
                // The request is the session's description of the call, with the process id added
                // as for batches.
                SqlServerRequest request = session->Describe(call);
                request.clientProcess = clientProcess;
                Record(request);
                tds::SendMessage(connection, tds::Response, session->AnswerCall(call));
                break;
            }
            case tds::Attention: {
                tds::Tokens tokens;
                // An attention is acknowledged with a DONE token for the statement that carries
                // the attention flag, and no session is needed.
                tokens.DoneToken(tds::Tokens::Done::Statement, tds::Tokens::Attention);
                tds::SendMessage(connection, tds::Response, tokens.Bytes());
                break;
            }
            default:
                // The type shows as two lowercase hex digits, so type 14 reads "a TDS message of
                // type 0x0e".
                throw std::runtime_error(
                    QStringLiteral("a TDS message of type 0x%1")
                        .arg(int(static_cast<unsigned char>(message->type)), 2, 16, QLatin1Char('0'))
                        .toStdString());
            }
        }
    } catch (const std::exception& error) {
        // An exception ends only this conversation; its text goes to Faults.
        RecordFault(QString::fromUtf8(error.what()));
    }
}
