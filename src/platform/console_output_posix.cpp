#include "platform/console_output.h"

#include <cstdio>

namespace platform {

bool WriteToConsole(const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

bool ShowCommandLineText(const std::string& text, const std::string& /*title*/)
{
    // A program started here always has its standard output; when that is closed there is no one
    // to show the text to.
    return WriteToConsole(text);
}

bool WriteBytesToStandardOutput(const void* bytes, std::size_t size)
{
    const bool written = std::fwrite(bytes, 1, size, stdout) == size;
    return std::fflush(stdout) == 0 && written;
}

} // namespace platform
