#include "WinTestSupport.h"
#include "platform/library_loader.h"

#include <gtest/gtest.h>

namespace {

// The stand-in vendor library is built as GmpSmartDLL.dll in the folder "vendor", where the loader
// finds it by its bare name only once PATH includes that folder.
TEST(LibraryLoader, LoadsByBareNameFromTheSearchPathAndLooksUpExportsExactly)
{
    EXPECT_EQ(platform::LoadSharedLibrary("GmpSmartDLL.dll"), nullptr);
    EXPECT_EQ(platform::FindLibraryExport(nullptr, "FiscalPrinter_Echo"), nullptr);
    platform::FreeSharedLibrary(nullptr);

    const std::wstring path = wintest::TestFolder() + L"vendor;" + wintest::GetEnvironment(L"PATH").value_or(L"");
    const wintest::ScopedEnvironmentVariable searchPath(L"PATH", path);
    void* library = platform::LoadSharedLibrary("GmpSmartDLL.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(platform::FindLibraryExport(library, "FiscalPrinter_Echo"), nullptr);
    EXPECT_NE(platform::FindLibraryExport(library, "Json_GMP_StartPairingInit"), nullptr);
    EXPECT_EQ(platform::FindLibraryExport(library, "fiscalprinter_echo"), nullptr); // case matters
    EXPECT_EQ(platform::FindLibraryExport(library, "NoSuchExport"), nullptr);
    platform::FreeSharedLibrary(library);
}

} // namespace
