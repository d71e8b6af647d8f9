#include "app/NetworkComputerSearch.h"

#include "base/EventWait.h"
#include "base/Trim.h"

#include <QThread>
#include <atomic>
#include <utility>

namespace {

using platform::NetResource;
using platform::NetworkEnumerator;

constexpr std::uint32_t RecordsPerRead = 500;
constexpr std::size_t BytesPerRead = 16000;

NetworkProviderFactory& ProviderFactory()
{
    static NetworkProviderFactory factory;
    return factory;
}

// One walk over the provider's tree; remembers the status of the last open or read.
class Walk {
public:
    Walk(NetworkEnumerator& provider, SearchPause pause) : m_provider(provider), m_pause(std::move(pause)) {}

    bool Continue()
    {
        if (!m_cancelled && !m_pause())
            m_cancelled = true;
        return !m_cancelled;
    }
    bool Cancelled() const { return m_cancelled; }

    bool Open(const NetResource& container, NetworkEnumerator::Handle& handle)
    {
        m_status = m_provider.Open(container, handle);
        return m_status == 0;
    }

    // One batch into the buffer of its level; never more than a read may deliver.
    bool Read(NetworkEnumerator::Handle handle, std::vector<NetResource>& buffer)
    {
        m_status = m_provider.Read(handle, RecordsPerRead, BytesPerRead, buffer);
        if (buffer.size() > RecordsPerRead)
            buffer.resize(RecordsPerRead);
        return m_status == 0;
    }

    void Close(NetworkEnumerator::Handle handle) { m_provider.Close(handle); }

    int Result() const
    {
        if (m_cancelled)
            return SearchCancelled;
        return m_status == platform::StatusNoMoreItems ? 0 : m_status;
    }

private:
    NetworkEnumerator& m_provider;
    SearchPause m_pause;
    int m_status = 0;
    bool m_cancelled = false;
};

QString RemoteName(const NetResource& record)
{
    return record.remoteName ? QString::fromStdString(*record.remoteName) : QString();
}

// Appends the computers of one group: two blanks and the remote name without its two leading
// characters (the backslashes of "\\NAME").
void ListComputers(Walk& walk, const NetResource& group, std::vector<NetResource>& buffer, QStringList& lines)
{
    NetworkEnumerator::Handle handle = 0;
    if (!walk.Open(group, handle))
        return;
    if (walk.Read(handle, buffer))
        for (const NetResource& computer : buffer)
            lines.append(QStringLiteral("  ") + RemoteName(computer).mid(2));
    walk.Close(handle);
}

} // namespace

NetworkProviderFactory SetNetworkProviderFactory(NetworkProviderFactory factory)
{
    return std::exchange(ProviderFactory(), std::move(factory));
}

NetworkComputerSearch FindComputers(const SearchPause& pause)
{
    const NetworkProviderFactory& factory = ProviderFactory();
    const std::unique_ptr<NetworkEnumerator> provider = factory ? factory() : platform::SystemNetworkEnumerator();
    return FindComputers(*provider, pause);
}

NetworkComputerSearch FindComputers(NetworkEnumerator& provider, const SearchPause& pause)
{
    QStringList lines;
    Walk walk(provider, pause ? pause : SearchPause([] { return true; }));
    provider.SetKeepWaiting([&walk] { return walk.Continue(); });

    // One buffer per level, reused for every container of that level.
    std::vector<NetResource> networks, groups, computers;
    networks.reserve(RecordsPerRead);
    groups.reserve(RecordsPerRead);
    computers.reserve(RecordsPerRead);

    NetworkEnumerator::Handle top = 0;
    if (walk.Open(platform::StartRecord(), top)) {
        if (walk.Read(top, networks) && walk.Continue()) {
            for (const NetResource& network : networks) {
                if (!walk.Continue())
                    break;
                NetworkEnumerator::Handle handle = 0;
                if (!walk.Open(network, handle))
                    continue;
                if (walk.Read(handle, groups)) {
                    for (const NetResource& group : groups) {
                        if (!walk.Continue())
                            break;
                        lines.append(RemoteName(group));
                        ListComputers(walk, group, computers, lines);
                    }
                }
                walk.Close(handle);
            }
        }
        walk.Close(top);
    }
    provider.SetKeepWaiting({});
    return {walk.Result(), lines};
}

NetworkComputerSearch FindComputersWhileResponsive(EventWait& wait)
{
    std::atomic<bool> cancelled = false;
    NetworkComputerSearch search;
    const std::unique_ptr<QThread> thread(
        QThread::create([&] { search = FindComputers([&cancelled] { return !cancelled.load(); }); }));
    wait.EndOn(thread.get(), &QThread::finished, WaitEnd::Done);
    // At once, not when the nested loop has unwound: the search must not walk on meanwhile.
    wait.OnEnd([&cancelled](WaitEnd end) {
        if (end != WaitEnd::Done)
            cancelled = true;
    });
    thread->start();
    if (wait.Run() != WaitEnd::Done) {
        EventWait stopping;
        stopping.EndOn(thread.get(), &QThread::finished, WaitEnd::Done);
        if (!thread->isFinished())
            stopping.Run();
    }
    thread->wait();
    return search;
}

namespace {

// The computer of a name: a named instance "SERVER\INSTANCE" runs on SERVER.
QString ComputerOf(const QString& name)
{
    const qsizetype separator = name.indexOf(QLatin1Char('\\'));
    return separator > 0 ? name.left(separator) : name;
}

} // namespace

QStringList ComputerEntries(const QStringList& lines, const QString& ownName)
{
    const QString own = TrimmedText(ownName);
    QStringList entries;
    for (const QString& line : lines) {
        const QString text = TrimmedText(line);
        qsizetype start = 0;
        if (text.size() > 0 && text[0] == QLatin1Char('/'))
            ++start;
        if (text.size() > 1 && text[1] == QLatin1Char('/'))
            ++start;
        const qsizetype end = text.indexOf(QLatin1Char('/'), start);
        const QString name = text.mid(start, end < 0 ? -1 : end - start);
        if (TrimmedText(ComputerOf(name)) != own)
            entries.append(name);
    }
    if (!entries.isEmpty())
        entries.removeFirst();
    // The SQL Server Browser's group is a heading wherever it comes (after the provider's own groups
    // on Windows), never a computer; a computer found by both is offered once.
    QStringList offered;
    for (const QString& entry : std::as_const(entries))
        if (entry != QLatin1String(platform::BrowserGroupName) && !offered.contains(entry))
            offered.append(entry);
    return offered;
}
