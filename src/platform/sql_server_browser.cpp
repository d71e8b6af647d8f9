// The network seen through the SQL Server Browser: the computers that answer the browser request of
// the SQL Server Resolution Protocol are the computers that run a SQL Server, which is what the
// connection settings look for. The same on every system; only the socket differs.
#include "platform/ascii_case.h"
#include "platform/code_page_1254.h"
#include "platform/datagram_socket.h"
#include "platform/network_enum.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace platform {

namespace {

constexpr const char* DefaultTarget = "255.255.255.255:1434";
constexpr std::uint16_t DefaultPort = 1434;
constexpr char BrowserRequest = 0x02; // "tell me about every instance"
constexpr unsigned char BrowserAnswer = 0x05;
constexpr const char* DefaultInstance = "MSSQLSERVER";
// A host name has at most 255 characters, a SQL Server instance name 16: anything longer is no
// server's name.
constexpr std::size_t MaxServerNameBytes = 255;
constexpr std::size_t MaxInstanceNameBytes = 16;

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the discovery listens: for the first answer, for a further one after the last, in all.
// RAVENDO_SSRP_TIMING="first,quiet,total" in milliseconds replaces them (tests shorten the waits).
struct Timing {
    milliseconds first{2000};
    milliseconds quiet{500};
    milliseconds total{5000};
};

Timing TimingFromEnvironment()
{
    Timing timing;
    const char* text = std::getenv("RAVENDO_SSRP_TIMING");
    if (!text)
        return timing;
    long values[3] = {};
    char* end = nullptr;
    const char* position = text;
    for (int i = 0; i < 3; ++i) {
        values[i] = std::strtol(position, &end, 10);
        if (end == position || values[i] < 0 || (i < 2 && *end != ',') || (i == 2 && *end != '\0'))
            return timing; // not three numbers: keep the defaults
        position = end + 1;
    }
    return {milliseconds(values[0]), milliseconds(values[1]), milliseconds(values[2])};
}

// A decimal number of at most `maxDigits` digits without a leading zero, the whole of `text`.
std::optional<unsigned long> DecimalNumber(std::string_view text, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    unsigned long value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(digit - '0');
    }
    return value;
}

// A dotted IPv4 address of four decimal parts; only numeric addresses are taken, so that reading the
// target never sends a name query over the network.
std::optional<std::uint32_t> Ipv4Address(std::string_view text)
{
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = part < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos)
            return std::nullopt;
        const auto value = DecimalNumber(text.substr(0, dot), 3);
        if (!value || *value > 255)
            return std::nullopt;
        address = address << 8 | static_cast<std::uint32_t>(*value);
        text.remove_prefix(std::min(dot + 1, text.size()));
    }
    return address;
}

// "address:port"; the port may be left out.
std::optional<Ipv4Endpoint> ResolveTarget(std::string_view text)
{
    Ipv4Endpoint target;
    target.port = DefaultPort;
    std::string_view host = text;
    if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const auto port = DecimalNumber(text.substr(colon + 1), 5);
        if (!port || *port == 0 || *port > 65535)
            return std::nullopt;
        target.port = static_cast<std::uint16_t>(*port);
    }
    const auto address = Ipv4Address(host);
    if (!address)
        return std::nullopt;
    target.address = *address;
    return target;
}

bool IsControl(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

void AppendUtf8(std::string& text, char32_t character)
{
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// The name as the list may show it, decoded from code page 1254 (that of the answering Turkish
// systems) into UTF-8: without control characters (NUL, ESC, CR, LF...),
// which could cut or disguise the entry. Empty when nothing is left.
std::string CleanName(std::string_view bytes)
{
    std::string clean;
    for (const char byte : bytes) {
        const char32_t character = FromCodePage1254(static_cast<unsigned char>(byte));
        if (!IsControl(character))
            AppendUtf8(clean, character);
    }
    return clean;
}

// A name holding a separator of server and instance, or of a path, would be read as another name.
bool HoldsSeparator(const std::string& name)
{
    return name.find_first_of("\\/") != std::string::npos;
}

// The entry of one instance: "SERVER" for the default instance (or when the answer names none),
// "SERVER\INSTANCE" for a named one; nothing when a name is missing, too long or unusable.
std::optional<std::string> EntryOfInstance(std::optional<std::string_view> server,
                                           std::optional<std::string_view> instance)
{
    if (!server || server->size() > MaxServerNameBytes)
        return std::nullopt;
    const std::string host = CleanName(*server);
    if (host.empty() || HoldsSeparator(host))
        return std::nullopt;
    if (!instance || instance->empty())
        return host;
    if (instance->size() > MaxInstanceNameBytes)
        return std::nullopt;
    const std::string name = CleanName(*instance);
    if (name.empty() || HoldsSeparator(name))
        return std::nullopt;
    if (UpperAscii(name) == DefaultInstance)
        return host;
    return host + '\\' + name;
}

// The entries of one answer: 0x05, a 16-bit little-endian length, then the instances as
// "key;value;...;;" with the keys "ServerName" and "InstanceName" among them. An unusable instance is
// skipped and the others are kept; parsing stops where the instances stop being well-formed. Empty
// for an answer that is no browser answer at all.
std::vector<std::string> EntriesOfAnswer(std::string_view datagram)
{
    if (datagram.size() < 3 || static_cast<unsigned char>(datagram[0]) != BrowserAnswer)
        return {};
    const std::size_t length = static_cast<unsigned char>(datagram[1]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(datagram[2])) << 8;
    if (datagram.size() != 3 + length)
        return {};
    std::string_view body = datagram.substr(3);
    const auto nextField = [&body]() -> std::optional<std::string_view> {
        const std::size_t end = body.find(';');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view field = body.substr(0, end);
        body.remove_prefix(end + 1);
        return field;
    };

    std::vector<std::string> entries;
    while (!body.empty()) {
        std::optional<std::string_view> server;
        std::optional<std::string_view> instance;
        for (;;) {
            const auto key = nextField();
            if (!key)
                return entries; // the instance does not end with ";;"
            if (key->empty())
                break;
            const auto value = nextField();
            if (!value)
                return entries;
            if (*key == "ServerName" && !server)
                server = *value;
            else if (*key == "InstanceName" && !instance)
                instance = *value;
        }
        if (auto entry = EntryOfInstance(server, instance))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

// Sends the browser request to `target` and collects the distinct entries of the answers in the
// order they arrive. Returns 0, StatusNoNetwork when nothing could be sent, or StatusCancelled.
int Discover(std::string_view targetText, const std::function<bool()>& keepWaiting, std::vector<std::string>& entries)
{
    const auto target = ResolveTarget(targetText);
    if (!target)
        return StatusNoNetwork;
    DatagramSocket socket;
    if (!socket.SendTo(*target, std::string_view(&BrowserRequest, 1)))
        return StatusNoNetwork;

    // Asked one host, only that host answers: anyone else's answer would put a server in the list
    // that the login would then be sent to.
    const bool anyHost = IsBroadcastAddress(target->address);
    const Timing timing = TimingFromEnvironment();
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> lastAnswer;
    for (;;) {
        if (!keepWaiting())
            return StatusCancelled;
        const Clock::time_point deadline =
            std::min(lastAnswer ? *lastAnswer + timing.quiet : start + timing.first, start + timing.total);
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return 0;
        // Short slices, so that the caller can keep the user interface alive and cancel.
        const auto slice = std::min(std::chrono::duration_cast<milliseconds>(deadline - now), milliseconds(20));
        const auto datagram = socket.Receive(slice + milliseconds(1));
        if (!datagram || (!anyHost && datagram->sender.address != target->address))
            continue;
        const std::vector<std::string> answered = EntriesOfAnswer(datagram->bytes);
        if (answered.empty())
            continue; // malformed: skipped, and it does not count as an answer
        lastAnswer = Clock::now();
        for (const std::string& entry : answered)
            if (std::find(entries.begin(), entries.end(), entry) == entries.end())
                entries.push_back(entry);
    }
}

NetResource BrowserRecord(std::uint32_t displayType, std::optional<std::string> remoteName)
{
    NetResource record;
    record.scope = ScopeGlobalNet;
    record.type = TypeAny;
    record.displayType = displayType;
    record.usage = UsageContainer;
    record.remoteName = std::move(remoteName);
    record.provider = BrowserProviderName;
    return record;
}

class BrowserEnumerator : public NetworkEnumerator {
public:
    int Open(const NetResource& container, Handle& handle) override
    {
        Level level;
        if (!container.remoteName && !container.provider)
            level = Level::Top;
        else if (container.provider == BrowserProviderName && container.displayType == DisplayNetwork)
            level = Level::Network;
        else if (container.provider == BrowserProviderName && container.displayType == DisplayDomain)
            level = Level::Group;
        else
            return StatusNotContainer;
        handle = ++m_lastHandle;
        m_open[handle] = {level, false};
        return 0;
    }

    int Read(Handle handle, std::uint32_t wanted, std::size_t byteBudget, std::vector<NetResource>& records) override
    {
        records.clear();
        const auto found = m_open.find(handle);
        if (found == m_open.end())
            return StatusNoNetwork;
        Enumeration& enumeration = found->second;
        if (enumeration.read)
            return StatusNoMoreItems;
        enumeration.read = true;

        std::vector<NetResource> contents;
        switch (enumeration.level) {
        case Level::Top:
            contents.push_back(BrowserRecord(DisplayNetwork, BrowserProviderName));
            break;
        case Level::Network:
            contents.push_back(BrowserRecord(DisplayDomain, BrowserGroupName));
            break;
        case Level::Group: {
            std::vector<std::string> entries;
            const char* target = std::getenv("RAVENDO_SSRP_TARGET");
            const int status = Discover(
                target && *target ? target : DefaultTarget, [this] { return KeepWaiting(); }, entries);
            if (status != 0)
                return status;
            for (const std::string& entry : entries)
                contents.push_back(BrowserRecord(DisplayServer, "\\\\" + entry));
            break;
        }
        }
        if (contents.empty())
            return StatusNoMoreItems;

        std::size_t used = 0;
        for (NetResource& record : contents) {
            if (records.size() >= wanted || used + RecordBytes(record) > byteBudget)
                break;
            used += RecordBytes(record);
            records.push_back(std::move(record));
        }
        return records.empty() ? StatusMoreData : 0;
    }

    void Close(Handle handle) override { m_open.erase(handle); }

private:
    enum class Level { Top, Network, Group };
    struct Enumeration {
        Level level;
        bool read;
    };
    std::map<Handle, Enumeration> m_open;
    Handle m_lastHandle = 0;
};

} // namespace

std::unique_ptr<NetworkEnumerator> SqlServerBrowserNetwork()
{
    return std::make_unique<BrowserEnumerator>();
}

} // namespace platform
