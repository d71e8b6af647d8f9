/*
 * Tests the UTF-8 and UTF-16 conversions as round trips over parameterized cases, including a
 * character outside the Basic Multilingual Plane and a zero inside the text, and the conversions
 * through the ANSI code page.
 */
#include "platform/win_text.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    // Gives each instantiated case its name through the lambda passed to INSTANTIATE_TEST_SUITE_P.
    const char* what;
    std::string utf8;
    std::wstring utf16;
};

class WinTextUtf : public testing::TestWithParam<TextCase> {};

TEST_P(WinTextUtf, ConvertsBothWays)
{
    EXPECT_EQ(platform::Utf8ToWide(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(platform::WideToUtf8(GetParam().utf16), GetParam().utf8);
}

// The emoji is one code point: four bytes in UTF-8 and a surrogate pair of two units in UTF-16;
// the inner-zero strings get explicit lengths so the conversions must honour size rather than stop
// at the zero.
INSTANTIATE_TEST_SUITE_P(Cases, WinTextUtf,
                         testing::Values(TextCase{"empty", "", L""}, TextCase{"ascii", "C:\\Lorvane", L"C:\\Lorvane"},
                                         TextCase{"turkish", "İŞĞÜÖÇışğüöç", L"İŞĞÜÖÇışğüöç"},
                                         TextCase{"surrogate_pair", "a😀b", L"a\U0001F600b"},
                                         TextCase{"inner_zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.what); });

// "é" is 0xE9 in both the Western (1252) and the Turkish (1254) ANSI code page.
TEST(WinTextAnsi, ConvertsThroughTheAnsiCodePage)
{
    EXPECT_EQ(platform::AnsiToUtf8("Caf\xE9"), "Café");
    EXPECT_EQ(platform::Utf8ToAnsi("Café"), "Caf\xE9");
    EXPECT_EQ(platform::Utf8ToAnsi(""), "");
    // A character the code page cannot represent comes back as "?".
    EXPECT_EQ(platform::Utf8ToAnsi("日"), "?"); // in no ANSI code page of these two
}

} // namespace
