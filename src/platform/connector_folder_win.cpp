#include "platform/connector_folder.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

std::string ConnectorFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableW(L"LORVANE_HOME", buffer, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH)
        return WideToUtf8(std::wstring(buffer, length));
    return "C:\\Lorvane";
}

char PathSeparator() { return '\\'; }

} // namespace platform
