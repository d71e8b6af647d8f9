#include "support/SsrpResponder.h"

#include <arpa/inet.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A UDP socket on a free port of the given loopback address, or -1.
int SocketOn(const char* loopbackAddress)
{
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    if (handle < 0 || inet_pton(AF_INET, loopbackAddress, &address.sin_addr) != 1 ||
        bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (handle >= 0)
            close(handle);
        return -1;
    }
    return handle;
}

} // namespace

SsrpResponder::SsrpResponder(std::vector<Datagram> answers) : m_answers(std::move(answers))
{
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot bind the loopback responder");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

SsrpResponder::~SsrpResponder()
{
    m_stop = true;
    m_thread.join();
    close(m_socket);
}

QString SsrpResponder::Target() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QList<QByteArray> SsrpResponder::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

QByteArray SsrpResponder::Answer(const std::vector<std::pair<QByteArray, QByteArray>>& serverAndInstance)
{
    QByteArray body;
    for (const auto& [server, instance] : serverAndInstance)
        body += "ServerName;" + server + ";InstanceName;" + instance + ";IsClustered;No;Version;16.0.1000.6;tcp;1433;;";
    QByteArray datagram(1, '\x05');
    datagram += char(body.size() & 0xFF);
    datagram += char(body.size() >> 8);
    return datagram + body;
}

void SsrpResponder::Serve()
{
    char buffer[2048];
    while (!m_stop) {
        pollfd ready = {m_socket, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        sockaddr_in asker = {};
        socklen_t size = sizeof asker;
        const ssize_t received =
            recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&asker), &size);
        if (received < 0)
            continue;
        {
            const std::lock_guard lock(m_mutex);
            m_requests.append(QByteArray(buffer, received));
        }
        const auto start = std::chrono::steady_clock::now();
        for (const Datagram& answer : m_answers) {
            while (!m_stop && std::chrono::steady_clock::now() < start + answer.delay)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const int sender = answer.from ? SocketOn(answer.from) : m_socket;
            sendto(sender, answer.bytes.constData(), size_t(answer.bytes.size()), 0,
                   reinterpret_cast<const sockaddr*>(&asker), size);
            if (sender != m_socket && sender >= 0)
                close(sender);
        }
    }
}
