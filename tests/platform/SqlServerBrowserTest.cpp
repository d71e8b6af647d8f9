// The SQL Server Browser discovery in the system's own network provider, asked of a stand-in browser
// on loopback. The same cases run on every system (on Windows in NetworkEnumWinTest, without Qt).
#include "platform/network_enum.h"
#include "support/ScopedVariable.h"
#include "support/SsrpResponder.h"

#include <algorithm>
#include <gmock/gmock.h>

using platform::NetResource;
using platform::NetworkEnumerator;
using std::chrono::milliseconds;
using testing::ElementsAre;
using testing::Pair;

namespace {

using Instances = std::vector<SsrpResponder::Instance>;

// The system's provider opened down to the browser's one group, ready for the read that asks the
// network. On Windows the provider's own networks come first: the browser's is found by its provider.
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
        const auto browser = std::find_if(networks.begin(), networks.end(), [](const NetResource& record) {
            return record.provider == platform::BrowserProviderName;
        });
        EXPECT_NE(browser, networks.end());
        if (browser == networks.end())
            return;
        EXPECT_EQ(provider->Open(*browser, network), 0);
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

// `answer` with its length field set to the length it has.
std::string WithLength(std::string answer)
{
    const std::size_t length = answer.size() - 3;
    answer[1] = char(length & 0xFF);
    answer[2] = char(length >> 8);
    return answer;
}

class BrowserDiscovery : public testing::Test {
protected:
    void Ask(const SsrpResponder& responder) { target.Set(responder.Target()); }
    // A silent loopback port unless a test asks a responder, never the broadcast address.
    ScopedVariable target{"RAVENDO_SSRP_TARGET", "127.0.0.1:9"};
    ScopedVariable timing{"RAVENDO_SSRP_TIMING", "2000,500,5000"};
};

TEST_F(BrowserDiscovery, EachAnsweringInstanceOnceInOrderOfArrivalAndMalformedAnswersSkipped)
{
    const std::string alpha = SsrpResponder::Answer({{"ALPHA", "MSSQLSERVER"}, {"ALPHA", "YEDEK"}});
    std::string unterminated = SsrpResponder::Answer({{"BETA", "X"}});
    unterminated.pop_back();
    unterminated = WithLength(unterminated);
    std::string wrongType = SsrpResponder::Answer({{"GAMMA", "X"}});
    wrongType[0] = '\x04';
    std::string tooLong = SsrpResponder::Answer({{"DELTA", "X"}});
    tooLong[1] = char(tooLong[1] + 5);
    std::string noServerName = SsrpResponder::Answer({{"EPSILON", "X"}});
    noServerName.replace(noServerName.find("ServerName;"), 11, "ServerNam;");
    noServerName = WithLength(noServerName);

    SsrpResponder responder({{alpha},
                             {std::string()},
                             {std::string("\x05", 1)},
                             {unterminated},
                             {wrongType},
                             {tooLong},
                             {noServerName},
                             {SsrpResponder::Answer({{"", "X"}})},
                             {SsrpResponder::Answer({{"KASA-\xDE", "SQLEXPRESS"}})}, // "KASA-Ş" in code page 1254
                             {SsrpResponder::Answer({{"ALPHA", "YEDEK"}})}});
    Ask(responder);

    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(), Pair(0, ElementsAre("\\\\ALPHA", "\\\\ALPHA\\YEDEK", "\\\\KASA-Ş\\SQLEXPRESS")));
    EXPECT_THAT(responder.Requests(), ElementsAre(std::string("\x02", 1))); // one request of one byte

    // The levels are a network holding a group holding the servers; a server holds nothing to list.
    EXPECT_EQ(opened.groups[0].displayType, platform::DisplayDomain);
    EXPECT_EQ(opened.groups[0].remoteName, platform::BrowserGroupName);
    NetResource server = opened.groups[0];
    server.displayType = platform::DisplayServer;
    server.remoteName = "\\\\ALPHA";
    NetworkEnumerator::Handle handle = 0;
    EXPECT_EQ(opened.provider->Open(server, handle), platform::StatusNotContainer);
    EXPECT_EQ(opened.ReadServers().first, platform::StatusNoMoreItems); // one batch, then nothing left
}

// The entry is what the connection needs: the server alone reaches its default instance, a named
// instance is reached as SERVER\INSTANCE.
TEST_F(BrowserDiscovery, TheDefaultInstanceIsTheServerAndANamedOneIsServerBackslashInstance)
{
    std::string noInstanceName = SsrpResponder::Answer({{"NONAME", "X"}});
    noInstanceName.replace(noInstanceName.find("InstanceName;X;"), 15, "");
    noInstanceName = WithLength(noInstanceName);
    SsrpResponder responder({{SsrpResponder::Answer({
                                 {"ECZANE", "MSSQLSERVER"},
                                 {"ECZANE", "SQLEXPRESS"},
                                 {"KASA", "mssqlserver"},         // instance names are not case-sensitive
                                 {"EMPTY", ""},                   // no name: the default instance
                                 {"LONG", "SIXTEENCHARSLONG"},    // the longest instance name there is
                                 {"LONGER", "SEVENTEENCHARSLNG"}, // longer than any instance name
                                 {"SLASH", "A/B"},                // would be cut at "/"
                                 {"BACK", "A\\B"},                // would be a server "BACK\A" with instance "B"
                                 {"SERVER\\X", "Y"},              // a server name holding the separator
                                 {"SERVER/X", "Y"},
                                 {"CTRL", "SQL\x1b"
                                          "EXPRESS\r"},    // control characters dropped
                                 {"ONLYCTRL", "\x07\x1b"}, // nothing left once cleaned
                             })},
                             {noInstanceName}});
    Ask(responder);
    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(),
                Pair(0, ElementsAre("\\\\ECZANE", "\\\\ECZANE\\SQLEXPRESS", "\\\\KASA", "\\\\EMPTY",
                                    "\\\\LONG\\SIXTEENCHARSLONG", "\\\\CTRL\\SQLEXPRESS", "\\\\NONAME")));
}

TEST_F(BrowserDiscovery, ListensUntilNoNewAnswerCameForTheQuietTime)
{
    SsrpResponder responder({{SsrpResponder::Answer({{"ALPHA", "A"}}), milliseconds(0)},
                             {SsrpResponder::Answer({{"BETA", "B"}}), milliseconds(100)},
                             {SsrpResponder::Answer({{"LATE", "C"}}), milliseconds(2600)}});
    Ask(responder);
    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(), Pair(0, ElementsAre("\\\\ALPHA\\A", "\\\\BETA\\B")));
}

TEST_F(BrowserDiscovery, SilenceCancelAndUnusableTargetEndWithoutServers)
{
    timing.Set("300,100,1000");
    {
        OpenedGroup silent; // nobody answers on the loopback port
        EXPECT_THAT(silent.ReadServers(), Pair(platform::StatusNoMoreItems, ElementsAre()));
    }
    {
        OpenedGroup cancelled;
        int asked = 0;
        cancelled.provider->SetKeepWaiting([&asked] { return ++asked < 3; });
        EXPECT_THAT(cancelled.ReadServers(), Pair(platform::StatusCancelled, ElementsAre()));
        EXPECT_EQ(asked, 3);
    }
    for (const char* unusable : {"not-an-address:1434", "localhost:1434", "127.0.0.1:0x5", "127.0.0.1:70000",
                                 "127.0.0.1:", "127.0.0.01:1434", "127.0.0:1434", "127.0.0.1.1:1434"}) {
        target.Set(unusable);
        OpenedGroup opened;
        EXPECT_THAT(opened.ReadServers(), Pair(platform::StatusNoNetwork, ElementsAre())) << unusable;
    }
}

TEST_F(BrowserDiscovery, HostileEntriesAreSkippedOrCleanedAndTheOthersKept)
{
    static const char controlled[] = "KA\0SA\x1b[2J\r\nX"; // NUL, ESC, CR LF
    std::string missingServerName = SsrpResponder::Answer({{"NONAME", "X"}, {"BETA", "B"}});
    missingServerName.replace(missingServerName.find("ServerName;NONAME;"), 18, "Server;NONAME;");
    missingServerName = WithLength(missingServerName);
    SsrpResponder responder({
        {SsrpResponder::Answer({{std::string(16 * 1024, 'H'), "X"}})},           // one name would fill the batch
        {SsrpResponder::Answer({{std::string(300, 'L'), "X"}, {"GAMMA", "G"}})}, // longer than any host name
        {SsrpResponder::Answer({{std::string(controlled, sizeof controlled - 1), "MSSQLSERVER"}})},
        {SsrpResponder::Answer({{std::string("\x07\x1b\x7f\x81", 4), "X"}})}, // nothing left once cleaned
        {missingServerName},
        {SsrpResponder::Answer({{"ALPHA", "A"}})},
    });
    Ask(responder);
    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(),
                Pair(0, ElementsAre("\\\\GAMMA\\G", "\\\\KASA[2JX", "\\\\BETA\\B", "\\\\ALPHA\\A")));
}

// Asked 127.0.0.2, every answer comes from 127.0.0.1: another host answering in the asked one's place.
// (The answers from the asked address are the other cases'.)
TEST_F(BrowserDiscovery, OnlyTheAskedAddressAnswersWhenTheTargetIsNoBroadcast)
{
    SsrpResponder responder({{SsrpResponder::Answer({{"SAHTE", "X"}}), milliseconds(0), "127.0.0.1"},
                             {SsrpResponder::Answer({{"SAHTE-2", "X"}}), milliseconds(50), "127.0.0.1"}},
                            "127.0.0.2");
    Ask(responder);
    timing.Set("1000,300,2000");
    OpenedGroup opened;
    EXPECT_THAT(opened.ReadServers(), Pair(platform::StatusNoMoreItems, ElementsAre()));
    EXPECT_EQ(responder.Sent(), 2); // both answers went out
}

TEST_F(BrowserDiscovery, ReadStopsAtTheWantedCountAndTheByteBudget)
{
    SsrpResponder responder(
        {{SsrpResponder::Answer({{"ALPHA", "MSSQLSERVER"}, {"BETA", "MSSQLSERVER"}, {"GAMMA", "MSSQLSERVER"}})}});
    Ask(responder);
    timing.Set("2000,300,3000");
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
        EXPECT_THAT(opened.ReadServers(wanted, budget), Pair(status, testing::ElementsAreArray(names)))
            << wanted << " records, " << budget << " bytes";
    }
}

} // namespace
