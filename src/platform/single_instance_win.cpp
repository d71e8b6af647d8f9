#include "platform/single_instance.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

bool AcquireSingleInstance(const std::string& name)
{
    // Created owned; the handle is kept until the process ends, which releases the mutex.
    HANDLE mutex = CreateMutexW(nullptr, TRUE, Utf8ToWide(name).c_str());
    const DWORD error = GetLastError();
    if (mutex == nullptr)
        // A copy running with other rights (started as administrator) holds a mutex we may not
        // open: it exists all the same. Any other failure lets this copy run rather than refuse
        // every start.
        return error != ERROR_ACCESS_DENIED;
    return error != ERROR_ALREADY_EXISTS;
}

} // namespace platform
