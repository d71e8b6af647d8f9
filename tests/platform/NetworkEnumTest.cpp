// The provider's own networks joined with the SQL Server Browser's, as Windows presents them; here
// a scripted tree stands in for the Windows network provider.
#include "platform/network_enum.h"
#include "support/ScopedVariable.h"
#include "support/ScriptedNetwork.h"
#include "support/SsrpResponder.h"

#include <gmock/gmock.h>

using platform::NetResource;
using platform::NetworkEnumerator;
using testing::ElementsAre;
using testing::Pair;

namespace {

// Maps each record to its remote name and writes "(absent)" where a record has none, so positions
// stay aligned for ElementsAre.
std::vector<std::string> RemoteNames(const std::vector<NetResource>& records)
{
    std::vector<std::string> names;
    for (const NetResource& record : records)
        names.push_back(record.remoteName.value_or("(absent)"));
    return names;
}

// Each test joins a scripted own provider with the real browser discovery, which the responder
// answers with the instance YEDEK on ECZANE. The two variables point the discovery at the
// responder and set its timing while the fixture lives.
class JoinedNetworks : public testing::Test {
protected:
    // The joined provider over `own` (kept for a look at its calls) and the real browser discovery.
    std::unique_ptr<NetworkEnumerator> Join(ScriptedNetwork network)
    {
        auto owned = std::make_unique<ScriptedNetwork>(std::move(network));
        // Ownership moves into the joined provider, so `own` stays valid only while the returned
        // enumerator lives.
        own = owned.get();
        return platform::JoinedNetworks(std::move(owned), platform::SqlServerBrowserNetwork());
    }

    // One read of what `container` holds: the status and the records.
    static std::pair<int, std::vector<NetResource>> ReadContents(NetworkEnumerator& provider,
                                                                 const NetResource& container,
                                                                 std::uint32_t wanted = 500, std::size_t budget = 16000)
    {
        NetworkEnumerator::Handle handle = 0;
        // A failed open returns at once, with no records and without calling Read or Close.
        if (const int status = provider.Open(container, handle); status != 0)
            return {status, {}};
        std::vector<NetResource> records;
        const int status = provider.Read(handle, wanted, budget, records);
        // The handle is closed whatever Read returned, so the own provider's count of open
        // enumerations goes back to zero.
        provider.Close(handle);
        return {status, records};
    }

    ScriptedNetwork* own = nullptr;
    SsrpResponder responder{{{SsrpResponder::Answer({{"ECZANE", "YEDEK"}})}}};
    ScopedVariable target{"RAVENDO_SSRP_TARGET", responder.Target()};
    ScopedVariable timing{"RAVENDO_SSRP_TIMING", "2000,300,3000"};
};

TEST_F(JoinedNetworks, TheOwnNetworksComeFirstAndEachRecordGoesBackToItsProvider)
{
    const auto joined = Join(ScriptedNetwork::Workgroups({{"WORKGROUP", {"A"}}}));
    const auto [topStatus, networks] = ReadContents(*joined, platform::StartRecord());
    ASSERT_EQ(topStatus, 0);
    ASSERT_THAT(RemoteNames(networks), ElementsAre("Scripted Network", platform::BrowserProviderName));

    std::vector<std::string> groups;
    std::vector<std::string> computers;
    for (const NetResource& network : networks) {
        const auto [status, groupRecords] = ReadContents(*joined, network);
        EXPECT_EQ(status, 0);
        for (const NetResource& group : groupRecords) {
            groups.push_back(group.remoteName.value_or("(absent)"));
            // Each group found is opened in turn, so every record goes back through the joined
            // provider that produced it.
            const auto [computerStatus, computerRecords] = ReadContents(*joined, group);
            EXPECT_EQ(computerStatus, 0);
            for (const std::string& name : RemoteNames(computerRecords))
                computers.push_back(name);
        }
    }
    EXPECT_THAT(groups, ElementsAre("WORKGROUP", platform::BrowserGroupName));
    EXPECT_THAT(computers, ElementsAre("\\\\A", "\\\\ECZANE\\YEDEK"));
    EXPECT_EQ(own->opens, 3); // top, its network, its group: never a record of the browser
    // Every enumeration that the walk opened on the own provider has been closed again.
    EXPECT_EQ(own->OpenEnumerations(), 0);
}

TEST_F(JoinedNetworks, TheBrowsersNetworkStaysWhenTheOwnProviderFindsNothing)
{
    const struct {
        const char* what;
        std::set<std::string> failingOpens;
        std::set<std::string> failingReads;
        bool empty;
    } cases[] = {
        {"top cannot be opened", {""}, {}, false},
        {"top cannot be read", {}, {""}, false},
        {"top holds nothing", {}, {}, true},
    };
    // Each case breaks the own provider's top in one way. The joined read still succeeds and lists
    // only the browser's network.
    for (const auto& [what, failingOpens, failingReads, empty] : cases) {
        ScriptedNetwork network = ScriptedNetwork::Workgroups({{"WORKGROUP", {"A"}}});
        network.failingOpens = failingOpens;
        network.failingReads = failingReads;
        if (empty)
            network.contents[""] = {};
        const auto joined = Join(std::move(network));
        const auto [status, networks] = ReadContents(*joined, platform::StartRecord());
        EXPECT_EQ(status, 0) << what;
        EXPECT_THAT(RemoteNames(networks), ElementsAre(platform::BrowserProviderName)) << what;
    }
}

TEST_F(JoinedNetworks, OneReadsCountAndByteBudgetAreSharedOwnNetworksFirst)
{
    ScriptedNetwork network;
    network.contents[""] = {ScriptedNetwork::Record("N1", platform::DisplayNetwork),
                            ScriptedNetwork::Record("N2", platform::DisplayNetwork)};
    // Both records are taken to cost the same bytes as the first, since their names are the same
    // length.
    const std::size_t ownBytes = platform::RecordBytes(network.contents[""][0]) * 2;
    NetResource browserNetwork;
    browserNetwork.remoteName = platform::BrowserProviderName;
    browserNetwork.provider = platform::BrowserProviderName;
    const std::size_t browserBytes = platform::RecordBytes(browserNetwork);
    const struct {
        std::uint32_t wanted;
        std::size_t budget;
        std::vector<std::string> names;
    } cases[] = {
        {2, 16000, {"N1", "N2"}},
        {3, ownBytes + browserBytes, {"N1", "N2", platform::BrowserProviderName}},
        {3, ownBytes + browserBytes - 1, {"N1", "N2"}},
    };
    // With two records wanted, the read stops after the own networks. With three wanted and a
    // budget of exactly both sizes, all three fit, and one byte less drops the browser's network.
    // The status stays 0 in every case.
    for (const auto& [wanted, budget, names] : cases) {
        // Join takes the scripted network by value, so each case starts from the same contents.
        const auto joined = Join(network);
        const auto [status, records] = ReadContents(*joined, platform::StartRecord(), wanted, budget);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(RemoteNames(records), names) << wanted << " records, " << budget << " bytes";
    }
}

TEST_F(JoinedNetworks, TheCallersKeepWaitingEndsTheBrowsersWait)
{
    const auto joined = Join(ScriptedNetwork::Workgroups({}));
    int asked = 0;
    // The callback answers true on its first two calls and false on the third, which cancels the
    // browser's wait.
    joined->SetKeepWaiting([&asked] { return ++asked < 3; });
    // The group record is built by hand as the browser's own group, so opening it starts the
    // browser's wait.
    NetResource group;
    group.displayType = platform::DisplayDomain;
    group.remoteName = platform::BrowserGroupName;
    group.provider = platform::BrowserProviderName;
    EXPECT_THAT(ReadContents(*joined, group), Pair(platform::StatusCancelled, ElementsAre()));
    // Three asks show that the wait ended at the first false answer and not through its own
    // timing.
    EXPECT_EQ(asked, 3);
}

} // namespace
