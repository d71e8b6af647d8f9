#pragma once

#include <string>

namespace platform {

// Terminates every running process whose executable name equals `name`, with ASCII letters compared
// without regard to case: first the file-name part of the executable name, then the whole name.
// Returns whether the last termination it attempted succeeded; false when no process matched or the
// process list could not be read. The calling process itself is never terminated.
bool KillProcessByName(const std::string& name);

// Starts `program` with the single argument `argument`, its window shown normally. No working folder
// is set: the new process starts in the caller's current folder. Does not wait for the program.
// Returns whether the program could be started.
bool StartProgram(const std::string& program, const std::string& argument);

// Asks the system shell to open a program file, with no arguments, no working folder and a normal
// window, and does not wait for it. Returns whether the request was accepted.
bool ShellOpen(const std::string& file);

} // namespace platform
