/*
 * Tests how network search lines become offered computer names and how FindComputers walks a
 * scripted network. The walk makes one read per container, skips failing containers, caps a
 * container at 500 records, and lets a pause callback cancel it. The responsive variant runs
 * against an installed scripted network while timers keep firing, and ending its wait cancels it.
 * Group names appear at column zero and computers are indented by two spaces.
 */
#include "app/NetworkComputerSearch.h"

#include "base/EventWait.h"
#include "support/ScriptedNetwork.h"
#include "support/Wait.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Only the first unindented line is a heading, unless a later one is the SQL Server group. A name
// ends at the first slash after its leading slashes. This computer's name and instances are left
// out after trimming, case-sensitively, and a duplicate is offered once.
TEST(ComputerEntries, ShapeSearchLinesIntoNamesOffered)
{
    const struct {
        const char* what;
        QStringList lines;
        QString ownName;
        QStringList offered;
    } cases[] = {
        {"one workgroup, this computer left out", {"WORKGROUP", "  A", "  ME", "  B"}, "ME", {"A", "B"}},
        {"the second group's name passes as an entry", {"W1", "  A", "W2", "  B"}, "ME", {"A", "W2", "B"}},
        {"slashes", {"G", "  //H1/share", "  /H2", "  H3/share", "  //H4\\X/share"}, "ME", {"H1", "H2", "H3", "H4\\X"}},
        {"this computer differing in case stays", {"G", "  me", "  Me"}, "ME", {"me", "Me"}},
        {"both names trimmed for the comparison", {"G", "\t ME \r", "  A"}, " ME\n", {"A"}},
        {"this computer as the first group: the first computer goes", {"ME", "  A", "  B"}, "ME", {"B"}},
        {"the name ends at the next slash", {"G", "  A /x", "  a/b"}, "ME", {"A ", ""}},
        {"named instances whole", {"SQL Server", "  ECZANE\\SQLEXPRESS", "  A"}, "ME", {"ECZANE\\SQLEXPRESS", "A"}},
        {"this computer's instances left out", {"G", "  ME\\SQLEXPRESS", " ME\\X ", "  A\\ME"}, "ME", {"A\\ME"}},
        {"the browser's group after the provider's own is a heading",
         {"WORKGROUP", "  A", "SQL Server", "  ECZANE\\YEDEK"},
         "ME",
         {"A", "ECZANE\\YEDEK"}},
        {"a name found twice is offered once",
         {"WORKGROUP", "  ECZANE", "  A", "SQL Server", "  ECZANE", "  ECZANE\\YEDEK"},
         "ME",
         {"ECZANE", "A", "ECZANE\\YEDEK"}},
        {"no lines", {}, "ME", {}},
        {"only the group", {"WORKGROUP"}, "ME", {}},
    };
    // what names the case in a failure message.
    for (const auto& [what, lines, ownName, offered] : cases)
        EXPECT_EQ(ComputerEntries(lines, ownName), offered) << what;
}

TEST(FindComputers, WalksNetworksGroupsAndComputersWithOneReadPerContainer)
{
    // Two workgroups give group lines and indented computers in the order walked.
    ScriptedNetwork network = ScriptedNetwork::Workgroups({{"W1", {"A", "B"}}, {"W2", {"C"}}});
    const NetworkComputerSearch search = FindComputers(network, [] { return true; });
    EXPECT_EQ(search.status, 0); // "nothing left" counts as success
    EXPECT_THAT(search.lines, ElementsAre("W1", "  A", "  B", "W2", "  C"));
    EXPECT_EQ(network.reads, 4); // top, network, two groups: never a second read of a container
    // Every enumeration opened is closed again.
    EXPECT_EQ(network.OpenEnumerations(), 0);
}

TEST(FindComputers, FailingContainersAddNothingAndTheWalkGoesOn)
{
    using platform::DisplayDomain;
    using platform::DisplayNetwork;
    using platform::DisplayServer;
    const auto record = ScriptedNetwork::Record;
    // A fresh network for each case: N1 holds G1 and a nameless group, G1 holds \\A and a nameless
    // server, and N2 holds G2 with \\B.
    const auto twoNetworks = [&record] {
        ScriptedNetwork network;
        network.contents[""] = {record("N1", DisplayNetwork), record("N2", DisplayNetwork)};
        network.contents["N1"] = {record("G1", DisplayDomain), record(std::nullopt, DisplayDomain)};
        network.contents["G1"] = {record("\\\\A", DisplayServer), record(std::nullopt, DisplayServer)};
        network.contents["N2"] = {record("G2", DisplayDomain)};
        network.contents["G2"] = {record("\\\\B", DisplayServer)};
        return network;
    };
    const struct {
        const char* what;
        std::set<std::string> failingOpens;
        std::set<std::string> failingReads;
        QStringList lines;
        int status;
    } cases[] = {
        {"all answer; absent names give empty texts", {}, {}, {"G1", "  A", "  ", "", "G2", "  B"}, 0},
        {"top cannot be opened", {""}, {}, {}, platform::StatusNoNetwork},
        {"top cannot be read", {}, {""}, {}, 5},
        {"first network cannot be opened", {"N1"}, {}, {"G2", "  B"}, 0},
        {"first network cannot be read", {}, {"N1"}, {"G2", "  B"}, 0},
        {"a group cannot be opened: its name stays", {"G1"}, {}, {"G1", "", "G2", "  B"}, 0},
        {"last group cannot be read", {}, {"G2"}, {"G1", "  A", "  ", "", "G2"}, 5},
    };
    // A failing open or read drops that container's records, but the walk goes on. Only a failure
    // at the top leaves no lines. A read failure at the top or at the last group G2 leaves status
    // 5, while N1's failure leaves 0.
    for (const auto& [what, failingOpens, failingReads, lines, status] : cases) {
        ScriptedNetwork network = twoNetworks();
        network.failingOpens = failingOpens;
        network.failingReads = failingReads;
        const NetworkComputerSearch search = FindComputers(network, [] { return true; });
        EXPECT_EQ(search.status, status) << what;
        EXPECT_EQ(search.lines, lines) << what;
        EXPECT_EQ(network.OpenEnumerations(), 0) << what;
    }

    ScriptedNetwork empty;
    // A top container with no records is a success with no lines.
    empty.contents[""] = {};
    const NetworkComputerSearch search = FindComputers(empty, [] { return true; });
    EXPECT_EQ(search.status, 0);
    EXPECT_TRUE(search.lines.isEmpty());
}

TEST(FindComputers, ContainerWithMoreThanFiveHundredRecordsYieldsTheFirstFiveHundred)
{
    std::vector<std::string> many;
    // 600 computers in one group; only the first 500 are kept, so index 500, after the group line
    // at index 0, holds PC500.
    for (int i = 1; i <= 600; ++i)
        many.push_back("PC" + std::to_string(i));
    ScriptedNetwork network = ScriptedNetwork::Workgroups({{"BIG", many}});
    const QStringList lines = FindComputers(network, [] { return true; }).lines;
    ASSERT_EQ(lines.size(), 1 + 500);
    EXPECT_EQ(lines[500], "  PC500");
}

TEST(FindComputers, PauseRunsBetweenRecordsAndCancelsTheSearch)
{
    ScriptedNetwork network = ScriptedNetwork::Workgroups({{"W1", {"A"}}, {"W2", {"B"}}, {"W3", {"C"}}});
    int pauses = 0;
    // After the top's read, before the network, before each group: the fifth pause is before W3.
    const NetworkComputerSearch search = FindComputers(network, [&pauses] { return ++pauses < 5; });
    // The pause returning false on its fifth call cancels before W3. The lines found so far stay,
    // and every enumeration is closed.
    EXPECT_EQ(search.status, SearchCancelled);
    EXPECT_THAT(search.lines, ElementsAre("W1", "  A", "W2", "  B"));
    EXPECT_EQ(network.OpenEnumerations(), 0);
}

TEST(FindComputersWhileResponsive, WindowsStayResponsiveDuringTheSearch)
{
    ScriptedNetwork network = ScriptedNetwork::Workgroups({{"W1", {"A"}}, {"W2", {"B"}}});
    const InstalledNetwork installed(network);
    std::atomic<bool> timerFired = false;
    // The provider answers only once the user-interface thread has run a timer meanwhile.
    network.onOpen = [&timerFired](const std::string& container) {
        // Only opening W1 waits, for up to 5 seconds. The flag is set only if the timer runs
        // during the search, so the search must leave the user-interface thread free.
        if (container != "W1")
            return;
        const QDeadlineTimer deadline(5000);
        while (!timerFired && !deadline.hasExpired())
            QThread::msleep(1);
    };
    // The 20 ms timer sets the flag that the provider waits for.
    QTimer::singleShot(20, [&timerFired] { timerFired = true; });
    EventWait wait;
    const NetworkComputerSearch search = FindComputersWhileResponsive(wait);
    EXPECT_TRUE(timerFired);
    EXPECT_EQ(search.status, 0);
    EXPECT_THAT(search.lines, ElementsAre("W1", "  A", "W2", "  B"));
}

TEST(FindComputersWhileResponsive, AWaitEndedOtherwiseCancelsTheSearchAtOnce)
{
    ScriptedNetwork network = ScriptedNetwork::Workgroups({{"W1", {"A"}}, {"W2", {"B"}}, {"W3", {"C"}}});
    const InstalledNetwork installed(network);
    EventWait wait;
    network.onOpen = [&wait](const std::string& container) {
        // Opening W2 ends the wait from the user-interface thread as a closed window. W2's
        // computer is still listed, but W3 never is.
        if (container == "W2")
            OnUserInterfaceThread([&wait] { wait.End(WaitEnd::Closed); }); // the window is closed
    };
    const NetworkComputerSearch search = FindComputersWhileResponsive(wait);
    EXPECT_EQ(search.status, SearchCancelled);
    EXPECT_THAT(search.lines, ElementsAre("W1", "  A", "W2", "  B"));
    EXPECT_EQ(network.OpenEnumerations(), 0);
}

} // namespace
