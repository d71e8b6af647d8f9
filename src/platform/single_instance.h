#pragma once

#include <string>

namespace platform {

// Takes the per-log-on single-instance lock called `name`.
// Returns false when another process already holds it. The lock is never released by the
// program: the operating system drops it when the process ends.
bool AcquireSingleInstance(const std::string& name);

} // namespace platform
