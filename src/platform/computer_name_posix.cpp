#include "platform/computer_name.h"

#include <unistd.h>

namespace platform {

std::string ComputerName()
{
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return buffer; // runs to the first zero character
}

} // namespace platform
