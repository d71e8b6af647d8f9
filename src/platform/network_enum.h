#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A network resource record as a network provider delivers it. The walk over the network reads only
// the remote name; a record is handed back unchanged to open the enumeration of what it contains.
// Texts are UTF-8; an absent text is std::nullopt.
struct NetResource {
    std::uint32_t scope = 0;
    std::uint32_t type = 0;
    std::uint32_t displayType = 0;
    std::uint32_t usage = 0;
    std::optional<std::string> localName;
    std::optional<std::string> remoteName;
    std::optional<std::string> comment;
    std::optional<std::string> provider;
};

// Values of the record fields, as the Windows network provider interface numbers them.
inline constexpr std::uint32_t ScopeGlobalNet = 2; // the whole network
inline constexpr std::uint32_t TypeAny = 0;        // any resource type
inline constexpr std::uint32_t UsageAll = 0;       // all resources, for opening an enumeration
inline constexpr std::uint32_t UsageContainer = 2; // a record that holds further records
inline constexpr std::uint32_t DisplayGeneric = 0; // display types: unspecified,
inline constexpr std::uint32_t DisplayDomain = 1;  // a domain or workgroup,
inline constexpr std::uint32_t DisplayServer = 2;  // a computer,
inline constexpr std::uint32_t DisplayNetwork = 6; // a network (one per provider)

// Status values of the three operations (Windows error codes); 0 is success.
inline constexpr int StatusNoMoreItems = 259;   // nothing (more) to read
inline constexpr int StatusMoreData = 234;      // not even one record fits the byte budget
inline constexpr int StatusNotContainer = 1207; // the record holds nothing that can be enumerated
inline constexpr int StatusNoNetwork = 1222;    // the network cannot be reached
inline constexpr int StatusCancelled = 1223;    // the caller abandoned a wait

// The record that stands for the top of the network: scope "whole network", container, no texts.
inline NetResource StartRecord()
{
    NetResource record;
    record.scope = ScopeGlobalNet;
    record.type = TypeAny;
    record.displayType = DisplayGeneric;
    record.usage = UsageContainer;
    return record;
}

// The three operations of a network provider: open an enumeration on a record, read one batch of
// records from it, close it.
class NetworkEnumerator {
public:
    using Handle = std::uintptr_t;

    virtual ~NetworkEnumerator() = default;

    // Opens an enumeration of what `container` holds (scope whole network, any type, all usages).
    // Returns 0 and sets `handle`, or a non-zero status.
    virtual int Open(const NetResource& container, Handle& handle) = 0;

    // Reads one batch of at most `wanted` records whose size, counted as the Windows provider lays
    // them out (fixed part plus the texts with their terminators), stays within `byteBudget`.
    // Returns 0 with the records in `records` (replacing its content), StatusNoMoreItems when
    // nothing is left, or another non-zero status.
    virtual int Read(Handle handle, std::uint32_t wanted, std::size_t byteBudget,
                     std::vector<NetResource>& records) = 0;

    // Closes an enumeration; the result is of no interest.
    virtual void Close(Handle handle) = 0;

    // A provider that waits for answers calls `keepWaiting` regularly while it waits; when it returns
    // false, the read gives up with StatusCancelled. The caller may process user-interface events in it.
    void SetKeepWaiting(std::function<bool()> keepWaiting) { m_keepWaiting = std::move(keepWaiting); }

protected:
    bool KeepWaiting() const { return !m_keepWaiting || m_keepWaiting(); }

private:
    std::function<bool()> m_keepWaiting;
};

// The size of a record counted as the 64-bit Windows provider lays it out: the fixed part, then the
// texts with their terminators. A read's byte budget is counted this way on every system.
inline std::size_t RecordBytes(const NetResource& record)
{
    constexpr std::size_t fixedBytes = 48;
    std::size_t size = fixedBytes;
    for (const auto* text : {&record.localName, &record.remoteName, &record.comment, &record.provider})
        if (*text)
            size += (*text)->size() + 1;
    return size;
}

// The SQL Server Browser discovery, the same on every system: the computers that answer the browser
// request of the SQL Server Resolution Protocol, presented as one network (provider
// BrowserProviderName) holding one group (BrowserGroupName) holding one record per SQL Server
// instance, in the order the answers arrived: "\\SERVER" for the default instance, else
// "\\SERVER\INSTANCE". It asks the address in RAVENDO_SSRP_TARGET ("IPv4-address:port", default
// the broadcast address 255.255.255.255:1434) and listens as long as RAVENDO_SSRP_TIMING
// ("first,quiet,total" in milliseconds, default "2000,500,5000") allows.
std::unique_ptr<NetworkEnumerator> SqlServerBrowserNetwork();
inline constexpr const char* BrowserProviderName = "SQL Server Browser";
inline constexpr const char* BrowserGroupName = "SQL Server";

// One tree of two providers: the networks of `own`, then those of `browser` (SqlServerBrowserNetwork),
// read together under the one start record and within one read's count and byte budget. Every other
// record goes back to the provider it came from, told apart by its provider name. The waits of both
// honour the joined provider's SetKeepWaiting.
std::unique_ptr<NetworkEnumerator> JoinedNetworks(std::unique_ptr<NetworkEnumerator> own,
                                                  std::unique_ptr<NetworkEnumerator> browser);

// The provider of this platform: on Windows the network provider interface (WNetOpenEnumA,
// WNetEnumResourceA, WNetCloseEnum) joined with the SQL Server Browser discovery, since a current
// Windows no longer browses the network without SMB 1; elsewhere the SQL Server Browser discovery
// alone.
std::unique_ptr<NetworkEnumerator> SystemNetworkEnumerator();

} // namespace platform
