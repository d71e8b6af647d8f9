/*
 * Checks that platform::ComputerName returns a non-empty name with no NUL that matches
 * GetComputerNameW. The comparison widens each byte, which holds for an ASCII name.
 */
#include "platform/computer_name.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(ComputerName, IsTheNameWindowsReports)
{
    wchar_t expected[256] = {};
    DWORD size = 256;
    ASSERT_TRUE(GetComputerNameW(expected, &size));

    const std::string name = platform::ComputerName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), std::string::npos);
    EXPECT_EQ(std::wstring(name.begin(), name.end()), std::wstring(expected, size)); // an ASCII name here
}

} // namespace
