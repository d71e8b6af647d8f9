#pragma once

#include <string>

namespace platform {

// Whether users other than the owner of the file at `path` (UTF-8) may read it: on POSIX systems its
// group or everyone has read permission; on Windows its access list lets everyone, every user or
// every signed-in user read it, or it has no access list at all (a FAT drive, a stick). False when
// the file cannot be looked at.
bool ReadableByOthers(const std::string& path);

} // namespace platform
