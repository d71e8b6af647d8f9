/*
 * Checks that platform::ErrorText describes some Windows error codes in Turkish and gives "hata"
 * with the number for a code it does not describe.
 */
#include "platform/error_text.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(ErrorText, KnownCodesAreDescribedOthersNumbered)
{
    EXPECT_EQ(platform::ErrorText(ERROR_ACCESS_DENIED), "erişim izni yok");
    EXPECT_EQ(platform::ErrorText(ERROR_INVALID_HANDLE), "aynı adda başka türde bir nesne var");
    EXPECT_EQ(platform::ErrorText(ERROR_DISK_FULL), "diskte yer kalmadı");
    EXPECT_EQ(platform::ErrorText(12345), "hata 12345");
}

} // namespace
