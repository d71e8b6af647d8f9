#include "platform/network_enum.h"
#include "support/SsrpResponder.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

using platform::NetResource;
using platform::NetworkEnumerator;
using std::chrono::milliseconds;
using testing::ElementsAre;

namespace {

// The system's provider opened down to its one group, ready for the read that asks the network.
struct OpenedGroup {
    std::unique_ptr<NetworkEnumerator> provider = platform::SystemNetworkEnumerator();
    std::vector<NetResource> networks;
    std::vector<NetResource> groups;
    NetworkEnumerator::Handle group = 0;

    OpenedGroup()
    {
        NetworkEnumerator::Handle top = 0;
        NetworkEnumerator::Handle network = 0;
        EXPECT_EQ(provider->Open(platform::StartRecord(), top), 0);
        EXPECT_EQ(provider->Read(top, 500, 16000, networks), 0);
        EXPECT_EQ(networks.size(), 1u);
        EXPECT_EQ(provider->Open(networks.at(0), network), 0);
        EXPECT_EQ(provider->Read(network, 500, 16000, groups), 0);
        EXPECT_EQ(groups.size(), 1u);
        EXPECT_EQ(provider->Open(groups.at(0), group), 0);
    }

    // Reads the group's servers; returns the status and the remote names.
    std::pair<int, std::vector<std::string>> ReadServers(std::uint32_t wanted = 500, std::size_t budget = 16000)
    {
        std::vector<NetResource> servers;
        const int status = provider->Read(group, wanted, budget, servers);
        std::vector<std::string> names;
        for (const NetResource& server : servers)
            names.push_back(server.remoteName.value_or("(absent)"));
        return {status, names};
    }
};

class BrowserDiscovery : public testing::Test {
protected:
    void Ask(const SsrpResponder& responder) { qputenv("RAVENDO_SSRP_TARGET", responder.Target().toUtf8()); }
    TestEnvironment env; // a silent loopback target and short waits unless a test says otherwise
};

TEST_F(BrowserDiscovery, EachAnsweringServerOnceInOrderOfArrivalAndMalformedAnswersSkipped)
{
    const QByteArray alpha = SsrpResponder::Answer({{"ALPHA", "ECZANE"}, {"ALPHA", "YEDEK"}});
    QByteArray unterminated = SsrpResponder::Answer({{"BETA", "X"}});
    unterminated.chop(1);
    unterminated[1] = char(unterminated[1] - 1);
    QByteArray wrongType = SsrpResponder::Answer({{"GAMMA", "X"}});
    wrongType[0] = '\x04';
    QByteArray tooLong = SsrpResponder::Answer({{"DELTA", "X"}});
    tooLong[1] = char(tooLong[1] + 5);
    QByteArray noServerName = SsrpResponder::Answer({{"EPSILON", "X"}});
    noServerName.replace("ServerName;", "ServerNam;");
    noServerName[1] = char(noServerName[1] - 1);
    const QByteArray emptyServerName = SsrpResponder::Answer({{"", "X"}});

    SsrpResponder responder({{alpha},
                             {QByteArray()},
                             {QByteArray("\x05", 1)},
                             {unterminated},
                             {wrongType},
                             {tooLong},
                             {noServerName},
                             {emptyServerName},
                             {SsrpResponder::Answer({{"KASA-\xDE", "MSSQLSERVER"}})}, // "KASA-Ş" in code page 1254
                             {SsrpResponder::Answer({{"ALPHA", "ECZANE"}})}});
    Ask(responder);
    qputenv("RAVENDO_SSRP_TIMING", "2000,500,5000");

    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(), testing::Pair(0, ElementsAre("\\\\ALPHA", "\\\\KASA-Ş")));
    EXPECT_THAT(responder.Requests(), ElementsAre(QByteArray("\x02", 1))); // one request of one byte

    // The levels are a network holding a group holding the servers; a server holds nothing to list.
    EXPECT_EQ(opened.networks[0].displayType, platform::DisplayNetwork);
    EXPECT_EQ(opened.groups[0].displayType, platform::DisplayDomain);
    NetResource server = opened.groups[0];
    server.displayType = platform::DisplayServer;
    server.remoteName = "\\\\ALPHA";
    NetworkEnumerator::Handle handle = 0;
    EXPECT_EQ(opened.provider->Open(server, handle), platform::StatusNotContainer);
    EXPECT_EQ(opened.ReadServers().first, platform::StatusNoMoreItems); // one batch, then nothing left
}

TEST_F(BrowserDiscovery, ListensUntilNoNewAnswerCameForTheQuietTime)
{
    SsrpResponder responder({{SsrpResponder::Answer({{"ALPHA", "A"}}), milliseconds(0)},
                             {SsrpResponder::Answer({{"BETA", "B"}}), milliseconds(100)},
                             {SsrpResponder::Answer({{"LATE", "C"}}), milliseconds(2600)}});
    Ask(responder);
    qputenv("RAVENDO_SSRP_TIMING", "2000,500,5000");
    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(), testing::Pair(0, ElementsAre("\\\\ALPHA", "\\\\BETA")));
}

TEST_F(BrowserDiscovery, SilenceCancelAndUnusableTargetEndWithoutServers)
{
    {
        OpenedGroup silent; // nobody answers on the test environment's loopback port
        EXPECT_THAT(silent.ReadServers(), testing::Pair(platform::StatusNoMoreItems, ElementsAre()));
    }
    {
        OpenedGroup cancelled;
        int asked = 0;
        cancelled.provider->SetKeepWaiting([&asked] { return ++asked < 3; });
        EXPECT_THAT(cancelled.ReadServers(), testing::Pair(platform::StatusCancelled, ElementsAre()));
        EXPECT_EQ(asked, 3);
    }
    for (const char* target : {"not-an-address:1434", "127.0.0.1:0x5", "127.0.0.1:70000", "127.0.0.1:"}) {
        qputenv("RAVENDO_SSRP_TARGET", target);
        OpenedGroup unusable;
        const auto [status, names] = unusable.ReadServers();
        EXPECT_EQ(status, platform::StatusNoNetwork) << target;
        EXPECT_TRUE(names.empty());
    }
}

TEST_F(BrowserDiscovery, HostileEntriesAreSkippedOrCleanedAndTheOthersKept)
{
    static const char controlled[] = "KA\0SA\x1b[2J\r\nX"; // NUL, ESC, CR LF
    QByteArray missingServerName = SsrpResponder::Answer({{"NONAME", "X"}, {"BETA", "B"}});
    missingServerName.replace("ServerName;NONAME;", "Server;NONAME;");
    missingServerName[1] = char(missingServerName[1] - 4);
    SsrpResponder responder({
        {SsrpResponder::Answer({{QByteArray(16 * 1024, 'H'), "X"}})},           // one name would fill the batch
        {SsrpResponder::Answer({{QByteArray(300, 'L'), "X"}, {"GAMMA", "G"}})}, // longer than any host name
        {SsrpResponder::Answer({{QByteArray(controlled, sizeof controlled - 1), "X"}})},
        {SsrpResponder::Answer({{QByteArray("\x07\x1b\x7f", 3), "X"}})}, // nothing left once cleaned
        {missingServerName},
        {SsrpResponder::Answer({{"ALPHA", "A"}})},
    });
    Ask(responder);
    qputenv("RAVENDO_SSRP_TIMING", "2000,500,5000");
    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(),
                testing::Pair(0, ElementsAre("\\\\GAMMA", "\\\\KASA[2JX", "\\\\BETA", "\\\\ALPHA")));
}

TEST_F(BrowserDiscovery, OnlyTheAskedAddressAnswersWhenTheTargetIsNoBroadcast)
{
    SsrpResponder responder({{SsrpResponder::Answer({{"SAHTE", "X"}}), milliseconds(0), "127.0.0.2"},
                             {SsrpResponder::Answer({{"ALPHA", "A"}}), milliseconds(50)}});
    Ask(responder);
    qputenv("RAVENDO_SSRP_TIMING", "2000,500,5000");
    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(), testing::Pair(0, ElementsAre("\\\\ALPHA")));
}

TEST_F(BrowserDiscovery, ReadStopsAtTheWantedCountAndTheByteBudget)
{
    SsrpResponder responder({{SsrpResponder::Answer({{"ALPHA", "A"}, {"BETA", "B"}, {"GAMMA", "C"}})}});
    Ask(responder);
    // A record counts its fixed part (48 bytes) and its texts with their terminators.
    const std::size_t alphaBytes = 48 + sizeof "\\\\ALPHA" + sizeof "SQL Server Browser";
    const struct {
        std::uint32_t wanted;
        std::size_t budget;
        int status;
        std::vector<std::string> names;
    } cases[] = {
        {2, 16000, 0, {"\\\\ALPHA", "\\\\BETA"}},
        {500, alphaBytes, 0, {"\\\\ALPHA"}},
        {500, alphaBytes - 1, platform::StatusMoreData, {}},
    };
    for (const auto& [wanted, budget, status, names] : cases) {
        OpenedGroup opened;
        EXPECT_THAT(opened.ReadServers(wanted, budget), testing::Pair(status, testing::ElementsAreArray(names)))
            << wanted << " records, " << budget << " bytes";
    }
}

} // namespace
