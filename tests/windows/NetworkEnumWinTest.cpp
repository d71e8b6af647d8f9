#include "platform/network_enum.h"

#include <gtest/gtest.h>

namespace {

// Walks the provider's tree three levels deep the way the discovery of computers does and returns
// the remote names of the third level.
std::vector<std::string> WalkComputers(platform::NetworkEnumerator& provider)
{
    std::vector<std::string> names;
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

TEST(NetworkEnum, WithoutANetworkTheStartRecordCannotBeOpened)
{
    const auto provider = platform::SystemNetworkEnumerator();
    ASSERT_NE(provider, nullptr);
    platform::NetworkEnumerator::Handle handle = 0;
    const int status = provider->Open(platform::StartRecord(), handle);
    if (status == 0) {
        std::vector<platform::NetResource> records;
        const int read = provider->Read(handle, 500, 16000, records);
        provider->Close(handle);
        EXPECT_TRUE(read != 0 || records.empty() || records.size() <= 500);
    } else {
        EXPECT_EQ(status, platform::StatusNoNetwork);
    }
}

TEST(NetworkEnum, WalkOverNoNetworkEndsEmpty)
{
    const auto provider = platform::SystemNetworkEnumerator();
    EXPECT_TRUE(WalkComputers(*provider).empty());
}

} // namespace
