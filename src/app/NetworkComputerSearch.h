#pragma once

#include "platform/network_enum.h"

#include <QStringList>
#include <functional>
#include <memory>

class EventWait;

// What a network search found: the lines in the order of the walk (the name of each group as its
// provider delivered it, then two blanks and the name of each of its computers; not sorted, keeps
// duplicates), and the status of the last open or read ("nothing left" counts as 0), or
// SearchCancelled.
struct NetworkComputerSearch {
    int status = 0;
    QStringList lines;
};

// Called between records and during long waits of a search; returns false to cancel the search.
using SearchPause = std::function<bool()>;

// The status with which a cancelled search ends.
inline constexpr int SearchCancelled = platform::StatusCancelled;

// Searches the network: networks, their groups, the groups' computers, one read of at most 500
// records per container. A container that cannot be opened or read adds nothing.
NetworkComputerSearch FindComputers(const SearchPause& pause = {});
NetworkComputerSearch FindComputers(platform::NetworkEnumerator& provider, const SearchPause& pause = {});

// Runs FindComputers on a thread of its own while `wait` keeps every window responsive (a slow
// network must not freeze them). When the wait ends otherwise than by the search's end (the window
// is closed), the search is cancelled at once, and waited for until it has stopped.
NetworkComputerSearch FindComputersWhileResponsive(EventWait& wait);

// For tests: replaces the provider that FindComputers uses (the platform's by default) and returns
// the previous replacement. The factory and its providers are used on the search's thread.
using NetworkProviderFactory = std::function<std::unique_ptr<platform::NetworkEnumerator>()>;
NetworkProviderFactory SetNetworkProviderFactory(NetworkProviderFactory factory);

// The names offered as the main computer from the lines of a search: each line trimmed, one or two
// leading "/" skipped, the name taken up to the next "/"; names of this computer left out (the
// computer of "SERVER\INSTANCE" is SERVER; both trimmed and compared case-sensitively with
// `ownName`); then the first entry removed, which is the first group's name; the SQL Server
// Browser's group name and repeated names left out.
QStringList ComputerEntries(const QStringList& lines, const QString& ownName);
