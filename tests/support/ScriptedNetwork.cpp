/*
 * Serves a network tree from the test's own table. Workgroups builds that table from Record
 * entries. Open maps a container record to its key and hands out a handle, Read pages through that
 * key's records with a cursor per handle, and Close forgets the handle. InstalledNetwork swaps the
 * program's provider factory for one whose enumerators forward to the same ScriptedNetwork.
 */
#include "support/ScriptedNetwork.h"

using platform::NetResource;

NetResource ScriptedNetwork::Record(std::optional<std::string> remoteName, std::uint32_t displayType)
{
    NetResource record;
    record.scope = platform::ScopeGlobalNet;
    record.displayType = displayType;
    record.usage = platform::UsageContainer;
    record.remoteName = std::move(remoteName);
    record.provider = "Scripted Network";
    return record;
}

ScriptedNetwork ScriptedNetwork::Workgroups(const std::vector<std::pair<std::string, std::vector<std::string>>>& groups)
{
    ScriptedNetwork network;
    // A group given twice appears twice in the network's list but shares one list of computers.
    network.contents[""] = {Record("Scripted Network", platform::DisplayNetwork)};
    auto& groupRecords = network.contents["Scripted Network"];
    for (const auto& [group, computers] : groups) {
        groupRecords.push_back(Record(group, platform::DisplayDomain));
        auto& computerRecords = network.contents[group];
        for (const std::string& computer : computers)
            computerRecords.push_back(Record("\\\\" + computer, platform::DisplayServer));
    }
    return network;
}

int ScriptedNetwork::Open(const NetResource& container, Handle& handle)
{
    ++opens;
    // The start record has no name; another record without one gets a name of its own.
    const std::string name =
        container.remoteName.value_or(container.displayType == platform::DisplayGeneric ? "" : "(absent)");
    if (onOpen)
        onOpen(name);
    // The failure is checked before the lookup, so it also applies to containers with no entry,
    // and it still counts in opens and runs onOpen.
    if (failingOpens.count(name))
        return platform::StatusNoNetwork;
    if (!contents.count(name))
        return platform::StatusNotContainer;
    // Handles count up from 1 and are never reused, even after Close.
    handle = ++m_last;
    m_open[handle] = {name, 0};
    return 0;
}

int ScriptedNetwork::Read(Handle handle, std::uint32_t wanted, std::size_t, std::vector<NetResource>& records)
{
    ++reads;
    records.clear();
    // at() throws std::out_of_range for a handle that was never opened or is already closed.
    Enumeration& enumeration = m_open.at(handle);
    if (failingReads.count(enumeration.container))
        return 5; // access denied
    const std::vector<NetResource>& held = contents.at(enumeration.container);
    // The byte budget is ignored, and only the count limits a page: with three records and wanted
    // 2, reads give 2, then 1, then StatusNoMoreItems.
    while (enumeration.cursor < held.size() && records.size() < wanted)
        records.push_back(held[enumeration.cursor++]);
    return records.empty() ? platform::StatusNoMoreItems : 0;
}

void ScriptedNetwork::Close(Handle handle)
{
    m_open.erase(handle);
}

namespace {

// Hands the calls on to a network the test owns.
class Forwarder : public platform::NetworkEnumerator {
public:
    explicit Forwarder(ScriptedNetwork& network) : m_network(network) {}
    int Open(const NetResource& container, Handle& handle) override { return m_network.Open(container, handle); }
    int Read(Handle handle, std::uint32_t wanted, std::size_t budget, std::vector<NetResource>& records) override
    {
        return m_network.Read(handle, wanted, budget, records);
    }
    void Close(Handle handle) override { m_network.Close(handle); }

private:
    ScriptedNetwork& m_network;
};

} // namespace

InstalledNetwork::InstalledNetwork(ScriptedNetwork& network)
{
    // The factory holds the network by reference, so the network must outlive this object and
    // every enumerator made while it is installed.
    m_previous = SetNetworkProviderFactory([&network] { return std::make_unique<Forwarder>(network); });
}

InstalledNetwork::~InstalledNetwork()
{
    SetNetworkProviderFactory(m_previous);
}
