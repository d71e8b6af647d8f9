/*
 * Gets the Windows computer name as UTF-8 text.
 */
#include "platform/computer_name.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

std::string ComputerName()
{
    char buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof buffer;
    if (!GetComputerNameA(buffer, &size))
        return {};
    // Size now holds the name's length, without its terminating zero.
    return AnsiToUtf8(std::string(buffer, size));
}

} // namespace platform
