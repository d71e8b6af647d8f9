#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The console of the person who started the program from a command line, held for a run that reports
// line by line and may ask for a password. Texts are UTF-8.
//
// Lines go to standard output when the program has one (a terminal, a pipe, a file). A windowed
// Windows program started from a command prompt has none: it attaches to the prompt's console for the
// life of the session and writes there.
class ConsoleSession {
public:
    ConsoleSession();
    ~ConsoleSession(); // a Windows program lets go of the console it attached to
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // Writes `line` and a line break. Returns false when there is nowhere to write it.
    bool WriteLine(const std::string& line);

    // Shows `prompt` and reads one line typed at the console without showing what is typed; when
    // standard input is a pipe or a file instead, reads its next line. The line break is not part of
    // the result. Nothing when there is no console to ask and no input to read, or the input has
    // ended.
    std::optional<std::string> ReadSecretLine(const std::string& prompt);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
