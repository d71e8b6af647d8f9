#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An IPv4 address and a port, both in host byte order.
struct Ipv4Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

struct ReceivedDatagram {
    std::string bytes;
    Ipv4Endpoint sender;
};

// A UDP socket for one request and its answers: IPv4, an ephemeral port on every interface, allowed
// to send to a broadcast address.
class DatagramSocket {
public:
    DatagramSocket();
    ~DatagramSocket();
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;

    bool IsOpen() const { return m_open; }

    // Sends `bytes` as one datagram; false when it could not be sent whole.
    bool SendTo(const Ipv4Endpoint& target, std::string_view bytes);

    // The next datagram that arrives within `timeout`; nothing when none came or receiving failed.
    std::optional<ReceivedDatagram> Receive(std::chrono::milliseconds timeout);

private:
    std::uintptr_t m_handle = 0;
    bool m_open = false;
    std::vector<char> m_buffer; // as large as a datagram can be
};

// Whether `address` is the limited broadcast address 255.255.255.255 or the broadcast address of one
// of this computer's IPv4 networks (loopback aside).
bool IsBroadcastAddress(std::uint32_t address);

} // namespace platform
