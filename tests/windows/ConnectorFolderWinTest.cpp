/*
 * Checks that platform::ConnectorFolder returns C:\Lorvane when LORVANE_HOME is unset or empty,
 * and otherwise the variable's value as UTF-8, Turkish letters included. It also checks that a
 * path longer than MAX_PATH comes back whole and that the path separator is the backslash.
 */
#include "WinTestSupport.h"
#include "platform/connector_folder.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char* what;
    std::optional<std::wstring> lorvaneHome;
    std::string expected;
};

class ConnectorFolderWin : public testing::TestWithParam<FolderCase> {};

TEST_P(ConnectorFolderWin, ComesFromLorvaneHomeElseCLorvane)
{
    const FolderCase& row = GetParam();
    wintest::ScopedEnvironmentVariable home(L"LORVANE_HOME", row.lorvaneHome);
    EXPECT_EQ(platform::ConnectorFolder(), row.expected);
}

// The path is 303 characters long, beyond the 260 of MAX_PATH.
const std::wstring LongFolder = L"D:\\" + std::wstring(300, L'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectorFolderWin,
    testing::Values(FolderCase{"unset", std::nullopt, "C:\\Lorvane"}, FolderCase{"empty", L"", "C:\\Lorvane"},
                    FolderCase{"plain", L"D:\\Eczane\\Lorvane", "D:\\Eczane\\Lorvane"},
                    FolderCase{"turkish", L"C:\\Eczacı Şükrü\\Lorvane", "C:\\Eczacı Şükrü\\Lorvane"},
                    FolderCase{"longer_than_max_path", LongFolder, "D:\\" + std::string(300, 'x')}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.what); });

TEST(PathSeparator, IsTheBackslash)
{
    EXPECT_EQ(platform::PathSeparator(), '\\');
}

} // namespace
