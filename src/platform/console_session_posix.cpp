#include "platform/console_session.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

// One line of standard input without its line break; nothing when the input ended before any
// character or newline.
std::optional<std::string> ReadInputLine()
{
    std::string line;
    for (;;) {
        const int c = std::fgetc(stdin);
        if (c == EOF)
            return line.empty() ? std::nullopt : std::optional<std::string>(line);
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Turns the terminal's echo off while it exists, and back on.
class EchoOff {
public:
    EchoOff()
    {
        m_active = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (!m_active)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet); // what was typed ahead is dropped, never taken as the password
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

} // namespace

struct ConsoleSession::Impl {};

ConsoleSession::ConsoleSession() : m_impl(std::make_unique<Impl>()) {}

ConsoleSession::~ConsoleSession() = default;

bool ConsoleSession::WriteLine(const std::string& line)
{
    const bool written =
        std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fputc('\n', stdout) != EOF;
    return std::fflush(stdout) == 0 && written;
}

std::optional<std::string> ConsoleSession::ReadSecretLine(const std::string& prompt)
{
    if (!isatty(STDIN_FILENO))
        return ReadInputLine();
    // The echo is off before the prompt shows, so that nothing typed after it ever appears.
    const EchoOff quiet;
    std::fwrite(prompt.data(), 1, prompt.size(), stdout);
    std::fflush(stdout);
    return ReadInputLine();
}

} // namespace platform
