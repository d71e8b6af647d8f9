#pragma once

#include <string>

namespace platform {

// How taking the per-log-on single-instance lock ended.
struct SingleInstance {
    enum class State {
        Acquired,          // this process holds the lock until it ends
        HeldByAnotherCopy, // another copy of the program runs in this log-on
        Unavailable,       // no lock can be had here; `reason` says why (Turkish, UTF-8)
    };
    State state = State::Unavailable;
    std::string reason;
};

// Takes the per-log-on single-instance lock called `name`. The lock is never released by the
// program: the operating system drops it when the process ends.
SingleInstance AcquireSingleInstance(const std::string& name);

} // namespace platform
