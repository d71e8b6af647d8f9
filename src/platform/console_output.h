#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Writes UTF-8 `text` where the person who started the program from a command line reads it: its
// standard output when it has one (a terminal, a pipe, a file); on Windows, where a windowed
// program has no console of its own, otherwise the console of the program that started it.
// Returns false when there is neither, or the text could not be written. A file or pipe that does
// not take the text is a failure, not a reason to write it elsewhere.
bool WriteToConsole(const std::string& text);

// WriteToConsole, and when that finds no console (a windowed program started from the desktop, a
// shortcut or the Run box) the text in a message box titled `title` on Windows. Returns whether the
// text was shown: false when it could be neither written nor shown in a box.
bool ShowCommandLineText(const std::string& text, const std::string& title);

// Writes `size` bytes to standard output exactly as they are (Windows would otherwise turn every LF
// into CR LF) and flushes it. Returns false when they could not all be written.
bool WriteBytesToStandardOutput(const void* bytes, std::size_t size);

} // namespace platform
