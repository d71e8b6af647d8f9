#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// How a look at the start of a file ended.
enum class FileStartStatus {
    Read,       // a regular file: `bytes` holds its start
    Missing,    // nothing at the path
    NotRegular, // a folder, pipe, device or socket: never read, since reading one could block or not end
    Failed      // a regular file that could not be opened or read (no permission, locked)
};

struct FileStart {
    FileStartStatus status = FileStartStatus::Missing;
    std::string bytes;      // the first bytes of the file, at most as many as asked for
    std::uint64_t size = 0; // the whole file's size when it was opened
    std::string error;      // the system's description of the failure when Failed
};

// Reads at most `maxBytes` from the start of the file at `path` (UTF-8), when it is a regular file,
// also one reached through a link. Opening never blocks, whatever stands at the path, and the file is
// shared while it is open, so that a program writing it can go on writing or delete it.
FileStart ReadFileStart(const std::string& path, std::size_t maxBytes);

} // namespace platform
