#pragma once

#include <string>

namespace platform {

// `text` with the ASCII letters a to z upper-cased and every other byte left as it is: program
// names are compared this way on every system.
inline std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace platform
