/*
 * Implements the datagram socket with Winsock. Each open socket pairs its own WSAStartup with a
 * WSACleanup in the destructor, so several sockets can live at once. Sends and receives take
 * host-order endpoints and convert them at the call, as the POSIX version does. Receive waits with
 * select and then reads one datagram into the buffer kept for the socket's life.
 * IsBroadcastAddress derives each network's broadcast address from the interface address table.
 */
#include "platform/datagram_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// After Winsock:
#include <iphlpapi.h>
#include <windows.h>

namespace platform {

namespace {

constexpr std::size_t MaxDatagramBytes = 65536;
// IsBroadcastAddress skips addresses in this block, since they are loopback.
constexpr std::uint32_t LoopbackNetwork = 0x7F000000; // 127.0.0.0/8
constexpr std::uint32_t LoopbackMask = 0xFF000000;

SOCKET Socket(std::uintptr_t handle)
{
    return static_cast<SOCKET>(handle);
}

} // namespace

DatagramSocket::DatagramSocket()
{
    WSADATA data;
    // A failed startup leaves the socket closed and needs no WSACleanup.
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    const SOCKET handle = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (handle == INVALID_SOCKET) {
        // Balances the successful WSAStartup, because the destructor only cleans up a socket that
        // is open.
        WSACleanup();
        return;
    }
    // Programs this one starts later must not hold the socket.
    SetHandleInformation(reinterpret_cast<HANDLE>(handle), HANDLE_FLAG_INHERIT, 0);
    const BOOL enable = TRUE;
    setsockopt(handle, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&enable), sizeof enable);
    m_handle = static_cast<std::uintptr_t>(handle);
    m_open = true;
    m_buffer.resize(MaxDatagramBytes);
}

DatagramSocket::~DatagramSocket()
{
    if (!m_open)
        return;
    closesocket(Socket(m_handle));
    WSACleanup();
}

bool DatagramSocket::SendTo(const Ipv4Endpoint& target, std::string_view bytes)
{
    // sendto takes an int length, so sizes beyond a datagram are refused before the cast.
    if (!m_open || bytes.size() > MaxDatagramBytes)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(target.address);
    address.sin_port = htons(target.port);
    const int sent = sendto(Socket(m_handle), bytes.data(), static_cast<int>(bytes.size()), 0,
                            reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return sent != SOCKET_ERROR && static_cast<std::size_t>(sent) == bytes.size();
}

std::optional<ReceivedDatagram> DatagramSocket::Receive(std::chrono::milliseconds timeout)
{
    if (!m_open)
        return std::nullopt;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(Socket(m_handle), &readable);
    // select wants seconds and microseconds: 1500 ms gives {1, 500000}.
    timeval wait = {static_cast<long>(timeout.count() / 1000), static_cast<long>(timeout.count() % 1000 * 1000)};
    // Winsock ignores the first argument of select. A result of 0 means the timeout ran out, and a
    // negative one means an error; both give no datagram.
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
        return std::nullopt;
    sockaddr_in sender = {};
    int senderSize = sizeof sender;
    // An earlier datagram that was refused ends the receive with WSAECONNRESET: nothing arrived then.
    const int size = recvfrom(Socket(m_handle), m_buffer.data(), static_cast<int>(m_buffer.size()), 0,
                              reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (size == SOCKET_ERROR || sender.sin_family != AF_INET)
        return std::nullopt;
    return ReceivedDatagram{std::string(m_buffer.data(), static_cast<std::size_t>(size)),
                            {ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port)}};
}

bool IsBroadcastAddress(std::uint32_t address)
{
    if (address == 0xFFFFFFFF)
        return true;
    ULONG size = 0;
    if (GetIpAddrTable(nullptr, &size, FALSE) != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return false;
    // The table is read into 8-byte words so that its fields are aligned; the byte size is rounded
    // up, so 20 bytes become 3 words.
    std::vector<std::uint64_t> buffer((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    auto* table = reinterpret_cast<MIB_IPADDRTABLE*>(buffer.data());
    if (GetIpAddrTable(table, &size, FALSE) != NO_ERROR)
        return false;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const std::uint32_t own = ntohl(table->table[i].dwAddr);
        const std::uint32_t mask = ntohl(table->table[i].dwMask);
        // A mask of all ones (a single host) has no separate broadcast address, so its entries are
        // skipped.
        if ((own & LoopbackMask) == LoopbackNetwork || mask == 0xFFFFFFFF)
            continue;
        if (((own & mask) | ~mask) == address)
            return true;
    }
    return false;
}

} // namespace platform
