/*
 * Wraps dlopen, dlsym and dlclose. RTLD_NOW resolves every symbol before dlopen returns, and
 * RTLD_LOCAL keeps the library's symbols from libraries loaded later.
 */
#include "platform/library_loader.h"

#include <dlfcn.h>

namespace platform {

void* LoadSharedLibrary(const std::string& fileName)
{
    return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindLibraryExport(void* library, const std::string& name)
{
    return library ? dlsym(library, name.c_str()) : nullptr;
}

void FreeSharedLibrary(void* library)
{
    if (library)
        dlclose(library);
}

} // namespace platform
