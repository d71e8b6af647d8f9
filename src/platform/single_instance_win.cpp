#include "platform/error_text.h"
#include "platform/single_instance.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

SingleInstance AcquireSingleInstance(const std::string& name)
{
    using State = SingleInstance::State;
    // Created owned; the handle is kept until the process ends, which releases the mutex.
    HANDLE mutex = CreateMutexW(nullptr, TRUE, Utf8ToWide(name).c_str());
    const DWORD error = GetLastError();
    if (mutex != nullptr)
        return {error == ERROR_ALREADY_EXISTS ? State::HeldByAnotherCopy : State::Acquired, {}};
    // A copy running with other rights (started as administrator) holds a mutex we may not open: it
    // exists all the same.
    if (error == ERROR_ACCESS_DENIED)
        return {State::HeldByAnotherCopy, {}};
    // Anything else (another kind of object holding the name) leaves no lock to be had: running
    // without one would allow two copies.
    return {State::Unavailable,
            "Tek kopya kilidi alınamadı: " + name + " (" + ErrorText(static_cast<int>(error)) + ")"};
}

} // namespace platform
