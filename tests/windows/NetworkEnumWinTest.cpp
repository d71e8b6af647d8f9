/*
 * Tests the system network enumerator against real lookups: one test reads the top level and
 * checks where the browser provider's network sits, and the others walk three levels and compare
 * the computer names found. WalkComputers pairs each successful Open with a Close after its Read,
 * whether or not that Read succeeded. The fixture points the SSRP target at a loopback port that
 * never answers, so a test sees servers only after it sets the target to an SsrpResponder.
 */
#include "platform/network_enum.h"
#include "support/ScopedVariable.h"
#include "support/SsrpResponder.h"

#include <gtest/gtest.h>

namespace {

// Walks the provider's tree three levels deep the way the discovery of computers does and returns
// the remote names of the third level.
std::vector<std::string> WalkComputers(platform::NetworkEnumerator& provider)
{
    std::vector<std::string> names;
    // A handle of 0 is only a starting value; Open reports success by returning 0, and any other
    // result skips that level without a Close.
    platform::NetworkEnumerator::Handle top = 0;
    if (provider.Open(platform::StartRecord(), top) != 0)
        return names;
    std::vector<platform::NetResource> networks;
    if (provider.Read(top, 500, 16000, networks) == 0) {
        for (const auto& network : networks) {
            platform::NetworkEnumerator::Handle groupsHandle = 0;
            if (provider.Open(network, groupsHandle) != 0)
                continue;
            std::vector<platform::NetResource> groups;
            if (provider.Read(groupsHandle, 500, 16000, groups) == 0)
                for (const auto& group : groups) {
                    platform::NetworkEnumerator::Handle computersHandle = 0;
                    if (provider.Open(group, computersHandle) != 0)
                        continue;
                    std::vector<platform::NetResource> computers;
                    if (provider.Read(computersHandle, 500, 16000, computers) == 0)
                        for (const auto& computer : computers)
                            names.push_back(computer.remoteName.value_or(""));
                    provider.Close(computersHandle);
                }
            provider.Close(groupsHandle);
        }
    }
    provider.Close(top);
    return names;
}

class NetworkEnum : public testing::Test {
protected:
    // Never the broadcast address: a silent loopback port unless a test asks a responder.
    ScopedVariable target{"RAVENDO_SSRP_TARGET", "127.0.0.1:9"};
    ScopedVariable timing{"RAVENDO_SSRP_TIMING", "2000,300,3000"};
};

// The network provider's own networks come first (Wine has none), the SQL Server Browser's last.
TEST_F(NetworkEnum, TheBrowsersNetworkFollowsTheProvidersOwn)
{
    const auto provider = platform::SystemNetworkEnumerator();
    platform::NetworkEnumerator::Handle top = 0;
    ASSERT_EQ(provider->Open(platform::StartRecord(), top), 0);
    std::vector<platform::NetResource> networks;
    ASSERT_EQ(provider->Read(top, 500, 16000, networks), 0);
    // The handle is closed before the results are checked.
    provider->Close(top);
    ASSERT_FALSE(networks.empty());
    EXPECT_EQ(networks.back().provider, platform::BrowserProviderName);
    // Checks every entry except the last; with three networks, i takes 0 and 1, and the last one
    // was checked above.
    for (std::size_t i = 0; i + 1 < networks.size(); ++i)
        EXPECT_NE(networks[i].provider, platform::BrowserProviderName);
}

TEST_F(NetworkEnum, TheWalkFindsTheServersThatAnswerTheBrowser)
{
    // Two instances on one host: the expected walk shows the MSSQLSERVER one as the bare host name
    // and the named one as host\instance.
    SsrpResponder responder({{SsrpResponder::Answer({{"ECZANE", "MSSQLSERVER"}, {"ECZANE", "SQLEXPRESS"}})}});
    // Replaces the silent loopback target, so this walk reaches the responder.
    target.Set(responder.Target());
    const auto provider = platform::SystemNetworkEnumerator();
    EXPECT_EQ(WalkComputers(*provider), (std::vector<std::string>{"\\\\ECZANE", "\\\\ECZANE\\SQLEXPRESS"}));
}

TEST_F(NetworkEnum, WalkOverASilentNetworkEndsEmpty)
{
    // The target stays the silent loopback port, so nothing answers; only the timing values are
    // replaced, for this test alone.
    timing.Set("300,100,1000");
    const auto provider = platform::SystemNetworkEnumerator();
    EXPECT_TRUE(WalkComputers(*provider).empty());
}

} // namespace
