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

// How an append to a file ended.
enum class AppendStatus {
    Appended,   // the bytes are at the end of the file
    NotRegular, // a link, folder, pipe, device or socket: never written, nor followed
    Failed      // a regular file that could not be created, opened or written (no permission, locked, full)
};

struct AppendResult {
    AppendStatus status = AppendStatus::Failed;
    std::string error; // the system's description of the failure when Failed
};

// Appends `bytes` to the regular file at `path` (UTF-8); `header` goes before them when the file is
// empty. A missing file is created for the user alone: readable and writable by its owner only (on
// Windows also by the system and the administrators, as the user's own settings are). A link at the
// path, symbolic or hard, is never written through nor followed (a dangling one creates nothing), and
// nothing but a regular file is written; opening never blocks, whatever stands at the path.
AppendResult AppendToRegularFile(const std::string& path, const std::string& header, const std::string& bytes);

// The line end of text files on this system: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr const char* TextLineEnd = "\r\n";
#else
inline constexpr const char* TextLineEnd = "\n";
#endif

} // namespace platform
