#pragma once

#include <string>

namespace platform {

// Loads a shared library by its bare file name (no folder), so that the platform loader's usual search
// order decides where it comes from (on Linux LD_LIBRARY_PATH and the loader's cache). Returns nullptr
// when the library cannot be found or loaded.
void* LoadSharedLibrary(const std::string& fileName);

// The address of the export `name` (matched exactly, case included, undecorated); nullptr when the
// library lacks it or `library` is nullptr.
void* FindLibraryExport(void* library, const std::string& name);

// Hands a library back to the loader; nullptr is ignored.
void FreeSharedLibrary(void* library);

} // namespace platform
