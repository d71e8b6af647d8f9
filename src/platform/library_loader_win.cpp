#include "platform/library_loader.h"

#include <cstdint>
#include <windows.h>

namespace platform {

void* LoadSharedLibrary(const std::string& fileName)
{
    // No critical-error box if the library or one it needs is missing: a failure is only logged.
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    HMODULE library = LoadLibraryA(fileName.c_str());
    SetThreadErrorMode(previousMode, nullptr);
    return reinterpret_cast<void*>(library);
}

void* FindLibraryExport(void* library, const std::string& name)
{
    if (!library)
        return nullptr;
    const FARPROC address = GetProcAddress(static_cast<HMODULE>(library), name.c_str());
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address));
}

void FreeSharedLibrary(void* library)
{
    if (library)
        FreeLibrary(static_cast<HMODULE>(library));
}

} // namespace platform
