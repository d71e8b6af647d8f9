// Prints the thousands and the decimal separator of the user's regional settings, as
// "<thousands>|<decimal>" in UTF-8: what any other program of the user would see.
#include <cstdio>
#include <windows.h>

int main()
{
    const LCID locale = GetThreadLocale();
    wchar_t thousands[8] = {};
    wchar_t decimal[8] = {};
    if (!GetLocaleInfoW(locale, LOCALE_STHOUSAND, thousands, 8) || !GetLocaleInfoW(locale, LOCALE_SDECIMAL, decimal, 8))
        return 1;
    char text[64] = {};
    wchar_t both[20] = {};
    swprintf(both, 20, L"%ls|%ls", thousands, decimal);
    WideCharToMultiByte(CP_UTF8, 0, both, -1, text, sizeof text, nullptr, nullptr);
    std::printf("%s\n", text);
    return 0;
}
