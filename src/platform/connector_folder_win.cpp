#include "platform/connector_folder.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

std::string ConnectorFolder()
{
    // The variable may be longer than MAX_PATH: ask for its size, then read it.
    std::wstring value(GetEnvironmentVariableW(L"LORVANE_HOME", nullptr, 0), L'\0');
    if (!value.empty()) {
        const DWORD length = GetEnvironmentVariableW(L"LORVANE_HOME", value.data(), static_cast<DWORD>(value.size()));
        if (length > 0 && length < value.size())
            return WideToUtf8(value.substr(0, length));
    }
    return "C:\\Lorvane";
}

char PathSeparator()
{
    return '\\';
}

} // namespace platform
