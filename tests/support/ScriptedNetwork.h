#pragma once

#include "app/NetworkComputerSearch.h"
#include "platform/network_enum.h"
#include "support/QtPrinting.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A network provider whose tree the test writes down: the records each container holds, keyed by the
// container's remote name ("" for the start record, "(absent)" for another record without a name). It honours the
// number of records wanted, keeps a cursor per enumeration (so a second read would see what the first left) and counts
// its calls.
class ScriptedNetwork : public platform::NetworkEnumerator {
public:
    // One network holding the given groups, each holding computers with the remote names "\\NAME".
    static ScriptedNetwork Workgroups(const std::vector<std::pair<std::string, std::vector<std::string>>>& groups);
    static platform::NetResource Record(std::optional<std::string> remoteName, std::uint32_t displayType);

    std::map<std::string, std::vector<platform::NetResource>> contents;
    std::set<std::string> failingOpens;                       // containers whose open fails
    std::set<std::string> failingReads;                       // containers whose read fails
    std::function<void(const std::string& container)> onOpen; // runs before each open

    int opens = 0;
    int reads = 0;
    int OpenEnumerations() const { return int(m_open.size()); }

    int Open(const platform::NetResource& container, Handle& handle) override;
    int Read(Handle handle, std::uint32_t wanted, std::size_t byteBudget,
             std::vector<platform::NetResource>& records) override;
    void Close(Handle handle) override;

private:
    struct Enumeration {
        std::string container;
        std::size_t cursor = 0;
    };
    std::map<Handle, Enumeration> m_open;
    Handle m_last = 0;
};

// While it exists, FindComputers() asks `network` instead of the platform's provider.
class InstalledNetwork {
public:
    explicit InstalledNetwork(ScriptedNetwork& network);
    ~InstalledNetwork();
    InstalledNetwork(const InstalledNetwork&) = delete;
    InstalledNetwork& operator=(const InstalledNetwork&) = delete;

private:
    NetworkProviderFactory m_previous;
};
