#pragma once

#include "platform/network_enum.h"

#include <QStringList>
#include <functional>
#include <memory>

// The lines of the last network search, in the order of the walk: the name of each group as its
// provider delivered it, then two blanks and the name of each of its computers. Not sorted; keeps
// duplicates. Lives as long as the program.
extern QStringList ComputerList;

// Called between records and during long waits of a search. Lets the user interface process
// pending events; returns false to cancel the search.
using SearchPause = std::function<bool()>;

// The status with which a cancelled search ends.
inline constexpr int SearchCancelled = platform::StatusCancelled;

// Refills ComputerList from the network: networks, their groups, the groups' computers, one read
// of at most 500 records per container. A container that cannot be opened or read adds nothing.
// Returns the status of the last open or read ("nothing left" counts as 0), or SearchCancelled.
// Without a pause, pending events are processed between records.
int FindComputers(const SearchPause& pause = {});
int FindComputers(platform::NetworkEnumerator& provider, const SearchPause& pause = {});

// For tests: replaces the provider that FindComputers uses (the platform's by default) and returns
// the previous replacement.
using NetworkProviderFactory = std::function<std::unique_ptr<platform::NetworkEnumerator>()>;
NetworkProviderFactory SetNetworkProviderFactory(NetworkProviderFactory factory);

// The names offered as the main computer from the lines of a search: each line trimmed, one or two
// leading "/" skipped, the name taken up to the next "/"; names equal to `ownName` (both trimmed,
// case-sensitive) left out; then the first entry removed, which is the first group's name.
// `pause` runs after each line; the shaping stops when it returns false.
QStringList ComputerEntries(const QStringList& lines, const QString& ownName, const SearchPause& pause = {});
