#include "platform/datagram_socket.h"
#include "support/SsrpResponder.h"

#include <gtest/gtest.h>

using platform::DatagramSocket;
using platform::Ipv4Endpoint;
using std::chrono::milliseconds;

namespace {

constexpr std::uint32_t Loopback = 0x7F000001; // 127.0.0.1

Ipv4Endpoint EndpointOf(const SsrpResponder& responder)
{
    const std::string target = responder.Target();
    // The port is the number after the last ':' of the responder's target; the address is always
    // loopback.
    return {Loopback, static_cast<std::uint16_t>(std::stoi(target.substr(target.rfind(':') + 1)))};
}

TEST(DatagramSocket, AnAnswerArrivesWithItsSendersAddressAndPort)
{
    const std::string answer = SsrpResponder::Answer({{"ECZANE", "SQLEXPRESS"}});
    SsrpResponder responder({{answer}});
    DatagramSocket socket;
    ASSERT_TRUE(socket.IsOpen());
    ASSERT_TRUE(socket.SendTo(EndpointOf(responder), std::string(1, '\x02')));
    const auto received = socket.Receive(milliseconds(5000));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->bytes, answer);
    EXPECT_EQ(received->sender.address, Loopback);
    EXPECT_EQ(received->sender.port, EndpointOf(responder).port);
}

// Windows reports a datagram that nobody took at the next receive; the socket goes on working.
TEST(DatagramSocket, NothingCameIsNoDatagramAndTheSocketStaysUsable)
{
    DatagramSocket socket;
    ASSERT_TRUE(socket.SendTo({Loopback, 9}, std::string(1, '\x02')));
    // A send that nobody takes makes receives come back empty, both within a timeout and with a
    // zero timeout.
    EXPECT_FALSE(socket.Receive(milliseconds(200)));
    EXPECT_FALSE(socket.Receive(milliseconds(0)));

    SsrpResponder responder({{"late"}});
    ASSERT_TRUE(socket.SendTo(EndpointOf(responder), std::string(1, '\x02')));
    // The same socket, after those empty receives, still gets the responder's answer.
    const auto answer = socket.Receive(milliseconds(5000));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->bytes, "late");
}

TEST(DatagramSocket, OnlyTheLimitedAndTheNetworksBroadcastAddressesAreBroadcasts)
{
    EXPECT_TRUE(platform::IsBroadcastAddress(0xFFFFFFFF));
    for (const std::uint32_t address : {Loopback, 0x7FFFFFFFu, 0u, 0xC0A80001u})
        EXPECT_FALSE(platform::IsBroadcastAddress(address)) << std::hex << address;
}

} // namespace
