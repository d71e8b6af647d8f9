// The network seen through the SQL Server Browser: the computers that answer the browser request of
// the SQL Server Resolution Protocol are the computers that run a SQL Server, which is what the
// connection settings look for. They are presented as one network holding one group holding one
// "\\NAME" record per server, in the order their answers arrived.
#include "platform/network_enum.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <ifaddrs.h>
#include <map>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* BrowserProvider = "SQL Server Browser";
constexpr const char* BrowserGroup = "SQL Server";
constexpr const char* DefaultTarget = "255.255.255.255:1434";
constexpr int DefaultPort = 1434;
constexpr unsigned char BrowserRequest = 0x02; // "tell me about every instance"
constexpr unsigned char BrowserAnswer = 0x05;
constexpr std::size_t RecordFixedBytes = 48; // the fixed part of a record as the 64-bit Windows provider lays it out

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

// "address:port" (the port may be left out) to an IPv4 socket address. Only numeric addresses are
// taken, so that reading the target never sends a name query over the network.
std::optional<sockaddr_in> ResolveTarget(const std::string& text)
{
    std::string host = text;
    int port = DefaultPort;
    if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        char* end = nullptr;
        const long number = std::strtol(text.c_str() + colon + 1, &end, 10);
        if (end == text.c_str() + colon + 1 || *end != '\0' || number <= 0 || number > 65535)
            return std::nullopt;
        port = static_cast<int>(number);
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        return std::nullopt;
    return address;
}

// A host name has at most 255 characters; anything longer is no server's name.
constexpr qsizetype MaxServerNameBytes = 255;

// The name as the list may show it: decoded, without control characters (NUL, ESC, CR, LF...), which
// could cut or disguise the entry. Empty when nothing is left.
std::string CleanName(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1254"); // the code page of the answering Turkish systems
    const QString text = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    QString clean;
    for (const QChar ch : text)
        if (ch.category() != QChar::Other_Control)
            clean += ch;
    return clean.toStdString();
}

// The server names of one answer: 0x05, a 16-bit little-endian length, then the instances as
// "key;value;...;;" with the key "ServerName" among them. An instance without a usable name (none,
// empty, over-long) is skipped and the others are kept; parsing stops where the instances stop being
// well-formed. Empty for an answer that is no browser answer at all.
std::vector<std::string> ServerNamesOfAnswer(const QByteArray& datagram)
{
    if (datagram.size() < 3 || static_cast<unsigned char>(datagram[0]) != BrowserAnswer)
        return {};
    const qsizetype length = static_cast<unsigned char>(datagram[1]) | static_cast<unsigned char>(datagram[2]) << 8;
    if (datagram.size() != 3 + length)
        return {};
    const QByteArray body = datagram.mid(3);

    std::vector<std::string> names;
    qsizetype position = 0;
    const auto nextField = [&body, &position]() -> std::optional<QByteArray> {
        const qsizetype end = body.indexOf(';', position);
        if (end < 0)
            return std::nullopt;
        QByteArray field = body.mid(position, end - position);
        position = end + 1;
        return field;
    };
    while (position < body.size()) {
        std::optional<QByteArray> server;
        for (;;) {
            const auto key = nextField();
            if (!key)
                return names; // the instance does not end with ";;"
            if (key->isEmpty())
                break;
            const auto value = nextField();
            if (!value)
                return names;
            if (*key == "ServerName" && !server)
                server = *value;
        }
        if (!server || server->size() > MaxServerNameBytes)
            continue;
        std::string name = CleanName(*server);
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

// Whether answers may come from any host: the limited broadcast address, or the broadcast address of
// one of this computer's networks.
bool IsBroadcast(const in_addr& address)
{
    if (address.s_addr == htonl(INADDR_BROADCAST))
        return true;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool broadcast = false;
    for (const ifaddrs* entry = interfaces; entry && !broadcast; entry = entry->ifa_next)
        if ((entry->ifa_flags & IFF_BROADCAST) && entry->ifa_broadaddr && entry->ifa_broadaddr->sa_family == AF_INET)
            broadcast = reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr)->sin_addr.s_addr == address.s_addr;
    freeifaddrs(interfaces);
    return broadcast;
}

// Sends the browser request to `target` and collects the distinct server names of the answers in
// the order they arrive. Returns 0, StatusNoNetwork when nothing could be sent, or StatusCancelled.
int Discover(const std::string& target, const std::function<bool()>& keepWaiting, std::vector<std::string>& names)
{
    const auto address = ResolveTarget(target);
    if (!address)
        return StatusNoNetwork;
    const int socketHandle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socketHandle < 0)
        return StatusNoNetwork;
    const struct Closer {
        int handle;
        ~Closer() { close(handle); }
    } closer{socketHandle};

    const int enable = 1;
    setsockopt(socketHandle, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable);
    if (sendto(socketHandle, &BrowserRequest, 1, 0, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 1)
        return StatusNoNetwork;

    // Asked one host, only that host answers: anyone else's answer would put a server in the list
    // that the login would then be sent to.
    const bool anyHost = IsBroadcast(address->sin_addr);
    const Timing timing = TimingFromEnvironment();
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> lastAnswer;
    QByteArray datagram(65536, '\0');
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
        pollfd ready = {socketHandle, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(slice.count()) + 1) <= 0 || !(ready.revents & POLLIN))
            continue;
        sockaddr_in sender = {};
        socklen_t senderSize = sizeof sender;
        const ssize_t size = recvfrom(socketHandle, datagram.data(), static_cast<size_t>(datagram.size()), 0,
                                      reinterpret_cast<sockaddr*>(&sender), &senderSize);
        if (size < 0 || (!anyHost && sender.sin_addr.s_addr != address->sin_addr.s_addr))
            continue;
        const std::vector<std::string> answered = ServerNamesOfAnswer(datagram.left(size));
        if (answered.empty())
            continue; // malformed: skipped, and it does not count as an answer
        lastAnswer = Clock::now();
        for (const std::string& name : answered)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    }
}

std::size_t RecordBytes(const NetResource& record)
{
    std::size_t size = RecordFixedBytes;
    for (const auto* text : {&record.localName, &record.remoteName, &record.comment, &record.provider})
        if (*text)
            size += (*text)->size() + 1;
    return size;
}

NetResource BrowserRecord(std::uint32_t displayType, std::optional<std::string> remoteName)
{
    NetResource record;
    record.scope = ScopeGlobalNet;
    record.type = TypeAny;
    record.displayType = displayType;
    record.usage = UsageContainer;
    record.remoteName = std::move(remoteName);
    record.provider = BrowserProvider;
    return record;
}

class BrowserEnumerator : public NetworkEnumerator {
public:
    int Open(const NetResource& container, Handle& handle) override
    {
        Level level;
        if (!container.remoteName && !container.provider)
            level = Level::Top;
        else if (container.provider == BrowserProvider && container.displayType == DisplayNetwork)
            level = Level::Network;
        else if (container.provider == BrowserProvider && container.displayType == DisplayDomain)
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
            contents.push_back(BrowserRecord(DisplayNetwork, BrowserProvider));
            break;
        case Level::Network:
            contents.push_back(BrowserRecord(DisplayDomain, BrowserGroup));
            break;
        case Level::Group: {
            std::vector<std::string> names;
            const char* target = std::getenv("RAVENDO_SSRP_TARGET");
            const int status = Discover(
                target && *target ? target : DefaultTarget, [this] { return KeepWaiting(); }, names);
            if (status != 0)
                return status;
            for (const std::string& name : names)
                contents.push_back(BrowserRecord(DisplayServer, "\\\\" + name));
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

std::unique_ptr<NetworkEnumerator> SystemNetworkEnumerator()
{
    return std::make_unique<BrowserEnumerator>();
}

} // namespace platform
