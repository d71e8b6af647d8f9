/*
 * Converts both separators from UTF-8 and writes them into the user settings of the thread's
 * locale with SetLocaleInfoW, discarding both results.
 */
#include "platform/number_format.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

void ApplyUserNumberFormat(const std::string& thousandsSeparator, const std::string& decimalSeparator)
{
    const LCID locale = GetThreadLocale();
    SetLocaleInfoW(locale, LOCALE_STHOUSAND, Utf8ToWide(thousandsSeparator).c_str());
    SetLocaleInfoW(locale, LOCALE_SDECIMAL, Utf8ToWide(decimalSeparator).c_str());
}

} // namespace platform
