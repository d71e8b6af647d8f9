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
    return {Loopback, static_cast<std::uint16_t>(std::stoi(target.substr(target.rfind(':') + 1)))};
}

TEST(DatagramSocket, AnAnswerArrivesWithItsSendersAddressAndPort)
{
    const std::string answer = SsrpResponder::Answer({{"ECZANE", "SQLEXPRESS"}});
    SsrpResponder responder({{answer}, {"from elsewhere", milliseconds(50), "127.0.0.2"}});
    DatagramSocket socket;
    ASSERT_TRUE(socket.IsOpen());
    ASSERT_TRUE(socket.SendTo(EndpointOf(responder), std::string(1, '\x02')));

    const auto first = socket.Receive(milliseconds(5000));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bytes, answer);
    EXPECT_EQ(first->sender.address, Loopback);
    EXPECT_EQ(first->sender.port, EndpointOf(responder).port);
    const auto second = socket.Receive(milliseconds(5000));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->bytes, "from elsewhere");
    EXPECT_EQ(second->sender.address, 0x7F000002u);
}

// Windows reports a datagram that nobody took at the next receive; the socket goes on working.
TEST(DatagramSocket, NothingCameIsNoDatagramAndTheSocketStaysUsable)
{
    DatagramSocket socket;
    ASSERT_TRUE(socket.SendTo({Loopback, 9}, std::string(1, '\x02')));
    EXPECT_FALSE(socket.Receive(milliseconds(200)));
    EXPECT_FALSE(socket.Receive(milliseconds(0)));

    SsrpResponder responder({{"late"}});
    ASSERT_TRUE(socket.SendTo(EndpointOf(responder), std::string(1, '\x02')));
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
