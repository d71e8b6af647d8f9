/*
 * Answers SQL Server Browser requests over UDP. The constructor binds a socket and starts Serve.
 * Serve waits for a datagram in 20 ms steps so that it notices m_stop, records the request under
 * the mutex, then sends every scripted answer back to the asker on its schedule. Requests and Sent
 * read the shared record under the same mutex. The destructor stops and joins the thread before it
 * closes the socket.
 */
#include "support/SsrpResponder.h"

#include <stdexcept>
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using SocketHandle = SOCKET;
constexpr SocketHandle NoSocket = INVALID_SOCKET;

void CloseSocket(SocketHandle handle)
{
    closesocket(handle);
}

// Winsock counts its users: one start per responder, one clean-up when it goes.
struct Winsock {
    Winsock()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~Winsock() { WSACleanup(); }
};
#else
using SocketHandle = int;
constexpr SocketHandle NoSocket = -1;

void CloseSocket(SocketHandle handle)
{
    close(handle);
}
#endif

// m_socket keeps the handle in an unsigned integer wide enough for either platform's handle, and
// this converts it back.
SocketHandle Handle(std::uintptr_t value)
{
    return static_cast<SocketHandle>(value);
}

// A UDP socket bound to `address`:`port` (0: a free port), or NoSocket.
SocketHandle SocketOn(const char* address, std::uint16_t port)
{
    const SocketHandle handle = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in bound = {};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(port);
    if (handle == NoSocket || inet_pton(AF_INET, address, &bound.sin_addr) != 1 ||
        bind(handle, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0) {
        // A socket that was created but could not be bound is closed here, so the failed attempt
        // does not keep it.
        if (handle != NoSocket)
            CloseSocket(handle);
        return NoSocket;
    }
    return handle;
}

// Whether a datagram waits on `handle` within 20 ms.
bool Readable(SocketHandle handle)
{
#ifdef _WIN32
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(handle, &readable);
    timeval wait = {0, 20000};
    return select(0, &readable, nullptr, nullptr, &wait) > 0;
#else
    pollfd ready = {handle, POLLIN, 0};
    return poll(&ready, 1, 20) > 0;
#endif
}

} // namespace

SsrpResponder::SsrpResponder(std::vector<Datagram> answers, const char* address, std::uint16_t port)
    : m_address(address), m_answers(std::move(answers))
{
#ifdef _WIN32
    static const Winsock winsock; // for the whole test program: its sockets outlive no responder
#endif
    const SocketHandle handle = SocketOn(address, port);
    sockaddr_in bound = {};
    socklen_t size = sizeof bound;
    // With port 0 the system chooses a free port, and getsockname reads back the one bound so that
    // Target reports it.
    if (handle == NoSocket || getsockname(handle, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
        if (handle != NoSocket)
            CloseSocket(handle);
        throw std::runtime_error("cannot bind the stand-in SQL Server Browser to " + m_address + ":" +
                                 std::to_string(port));
    }
    m_socket = static_cast<std::uintptr_t>(handle);
    m_port = ntohs(bound.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

SsrpResponder::~SsrpResponder()
{
    m_stop = true;
    m_thread.join();
    // The thread is joined first so that Serve never uses a closed socket.
    CloseSocket(Handle(m_socket));
}

std::string SsrpResponder::Target() const
{
    return m_address + ":" + std::to_string(m_port);
}

std::vector<std::string> SsrpResponder::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

int SsrpResponder::Sent() const
{
    const std::lock_guard lock(m_mutex);
    return m_sent;
}

std::string SsrpResponder::Answer(const std::vector<Instance>& instances)
{
    std::string body;
    for (const auto& [server, instance, tcpPort] : instances)
        body += "ServerName;" + server + ";InstanceName;" + instance + ";IsClustered;No;Version;16.0.1000.6;tcp;" +
                std::to_string(tcpPort) + ";;";
    // The datagram is a leading byte 0x05, then the body's length in two bytes with the low byte
    // first, then the body; one instance ("A", "B", 1433) gives a 73-byte body, so the length
    // bytes are 0x49, 0x00.
    std::string datagram(1, '\x05');
    datagram += char(body.size() & 0xFF);
    datagram += char(body.size() >> 8);
    return datagram + body;
}

void SsrpResponder::Serve()
{
    const SocketHandle own = Handle(m_socket);
    char buffer[2048];
    while (!m_stop) {
        if (!Readable(own))
            continue;
        sockaddr_in asker = {};
        socklen_t size = sizeof asker;
        const int received = int(recvfrom(own, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&asker), &size));
        if (received < 0)
            continue;
        {
            const std::lock_guard lock(m_mutex);
            m_requests.emplace_back(buffer, std::size_t(received));
        }
        // Every delay counts from this one moment, not from the answer before: delays of 0, 100
        // and 50 ms send the third answer right after the second, at 100 ms.
        const auto start = std::chrono::steady_clock::now();
        for (const Datagram& answer : m_answers) {
            // The wait checks m_stop every 5 ms, so stopping cuts the remaining delays short.
            while (!m_stop && std::chrono::steady_clock::now() < start + answer.delay)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Another sender address gets a fresh socket on a free port there, closed after
            // sending; if that socket cannot be bound, the answer is skipped and not counted.
            const SocketHandle sender = answer.from ? SocketOn(answer.from, 0) : own;
            if (sender == NoSocket)
                continue;
            if (sendto(sender, answer.bytes.data(), int(answer.bytes.size()), 0,
                       reinterpret_cast<const sockaddr*>(&asker), size) == int(answer.bytes.size())) {
                const std::lock_guard lock(m_mutex);
                ++m_sent;
            }
            if (sender != own)
                CloseSocket(sender);
        }
    }
}
