#pragma once

#include <string>

namespace platform {

// A short Turkish description of an operating-system error code (errno on POSIX, GetLastError or a
// registry status on Windows), for messages to the user: "erişim izni yok", or "hata 1234" for a code
// without a description of its own.
std::string ErrorText(int code);

} // namespace platform
