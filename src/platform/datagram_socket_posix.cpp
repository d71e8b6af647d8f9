/*
 * Implements the datagram socket over a POSIX UDP descriptor. The constructor opens the descriptor
 * and allows broadcast sends. SendTo and Receive use the descriptor only while the socket is open,
 * and the destructor closes it. Endpoints stay in host byte order and are converted at each system
 * call. IsBroadcastAddress compares an address with the limited broadcast address and with the
 * broadcast addresses of the non-loopback interfaces that have one.
 */
#include "platform/datagram_socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Room for the largest datagram Receive can take; the buffer is sized to this once, in the
// constructor.
constexpr std::size_t MaxDatagramBytes = 65536;

int Descriptor(std::uintptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

DatagramSocket::DatagramSocket()
{
    // SOCK_CLOEXEC keeps programs started later with exec from holding the descriptor. On failure
    // the object stays closed, and every later call returns false or nothing.
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return;
    const int enable = 1;
    // The result is not checked: without this option a send to a broadcast address fails, and
    // SendTo then reports false.
    setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable);
    m_handle = static_cast<std::uintptr_t>(descriptor);
    m_open = true;
    m_buffer.resize(MaxDatagramBytes);
}

DatagramSocket::~DatagramSocket()
{
    if (m_open)
        close(Descriptor(m_handle));
}

bool DatagramSocket::SendTo(const Ipv4Endpoint& target, std::string_view bytes)
{
    if (!m_open)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(target.address);
    address.sin_port = htons(target.port);
    const ssize_t sent = sendto(Descriptor(m_handle), bytes.data(), bytes.size(), 0,
                                reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return sent >= 0 && static_cast<std::size_t>(sent) == bytes.size();
}

std::optional<ReceivedDatagram> DatagramSocket::Receive(std::chrono::milliseconds timeout)
{
    if (!m_open)
        return std::nullopt;
    pollfd ready = {Descriptor(m_handle), POLLIN, 0};
    // A zero timeout returns at once. A timeout, a poll error or readiness without POLLIN (an
    // error state, for instance) all end as no datagram.
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0 || !(ready.revents & POLLIN))
        return std::nullopt;
    sockaddr_in sender = {};
    socklen_t senderSize = sizeof sender;
    const ssize_t size = recvfrom(Descriptor(m_handle), m_buffer.data(), m_buffer.size(), 0,
                                  reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (size < 0 || sender.sin_family != AF_INET)
        return std::nullopt;
    return ReceivedDatagram{std::string(m_buffer.data(), static_cast<std::size_t>(size)),
                            {ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port)}};
}

bool IsBroadcastAddress(std::uint32_t address)
{
    if (address == INADDR_BROADCAST)
        return true;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool broadcast = false;
    // The loop stops at the first match. Loopback and interfaces without an IPv4 broadcast address
    // are passed over.
    for (const ifaddrs* entry = interfaces; entry && !broadcast; entry = entry->ifa_next)
        if ((entry->ifa_flags & IFF_BROADCAST) && !(entry->ifa_flags & IFF_LOOPBACK) && entry->ifa_broadaddr &&
            entry->ifa_broadaddr->sa_family == AF_INET)
            broadcast = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr)->sin_addr.s_addr) == address;
    freeifaddrs(interfaces);
    return broadcast;
}

} // namespace platform
