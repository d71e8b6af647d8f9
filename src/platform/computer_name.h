#pragma once

#include <string>

namespace platform {

// This computer's name as the operating system reports it (NetBIOS name on Windows, host name elsewhere).
std::string ComputerName();

} // namespace platform
