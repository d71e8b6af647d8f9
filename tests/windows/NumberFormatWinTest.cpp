/*
 * Checks that ApplyUserNumberFormat changes the user's thousands and decimal separators both for
 * this process and for a program started afterwards. The fixture saves both separators, sets "."
 * and "," as a known start, and puts the saved ones back in TearDown.
 */
#include "WinTestSupport.h"
#include "platform/number_format.h"

#include <gtest/gtest.h>

namespace {

std::wstring UserSetting(LCTYPE item)
{
    // Eight wide characters, terminator included; if the call fails, the zeroed buffer makes the
    // result an empty string.
    wchar_t value[8] = {};
    GetLocaleInfoW(GetThreadLocale(), item, value, 8);
    return value;
}

// Starts like a Turkish Windows ("." groups thousands, "," marks decimals) and puts back what the
// prefix had before.
class NumberFormatWin : public testing::Test {
protected:
    void SetUp() override
    {
        m_thousands = UserSetting(LOCALE_STHOUSAND);
        m_decimal = UserSetting(LOCALE_SDECIMAL);
        ASSERT_TRUE(SetLocaleInfoW(GetThreadLocale(), LOCALE_STHOUSAND, L"."));
        ASSERT_TRUE(SetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, L","));
        // Confirms the start differs from what the test applies, so an ApplyUserNumberFormat that
        // changes nothing fails.
        ASSERT_EQ(UserSetting(LOCALE_STHOUSAND), L".");
        ASSERT_EQ(UserSetting(LOCALE_SDECIMAL), L",");
    }
    void TearDown() override
    {
        SetLocaleInfoW(GetThreadLocale(), LOCALE_STHOUSAND, m_thousands.c_str());
        SetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, m_decimal.c_str());
    }

private:
    std::wstring m_thousands;
    std::wstring m_decimal;
};

TEST_F(NumberFormatWin, UserSeparatorsAreChangedForThisAndLaterPrograms)
{
    platform::ApplyUserNumberFormat(",", ".");
    EXPECT_EQ(UserSetting(LOCALE_STHOUSAND), L",");
    EXPECT_EQ(UserSetting(LOCALE_SDECIMAL), L".");

    // LocaleProbe reads the settings in its own process and prints "<thousands>|<decimal>", so
    // ",|." shows that the change is seen outside this one.
    const wintest::RunResult other = wintest::Run(wintest::TestFolder() + L"LocaleProbe.exe");
    EXPECT_EQ(other.exitCode, 0u);
    EXPECT_EQ(other.output, ",|.\n");
}

} // namespace
