#include "platform/single_instance.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

bool AcquireSingleInstance(const std::string& name)
{
    // Created owned; the handle is kept until the process ends, which releases the mutex.
    HANDLE mutex = CreateMutexW(nullptr, TRUE, Utf8ToWide(name).c_str());
    return !(mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS);
}

} // namespace platform
