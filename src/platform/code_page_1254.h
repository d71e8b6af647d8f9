#pragma once

#include <array>

namespace platform {

// Windows code page 1254 (Turkish), one byte to one character. Bytes that the code page leaves
// undefined map to the C1 control of the same value, as Windows does, so that every byte decodes.
constexpr char32_t FromCodePage1254(unsigned char byte)
{
    // 0x80..0x9F, where it differs from Latin-1 most.
    constexpr std::array<char16_t, 32> highControlRange = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};
    if (byte >= 0x80 && byte <= 0x9F)
        return highControlRange[byte - 0x80];
    switch (byte) { // the six Turkish letters that differ from Latin-1
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return byte;
    }
}

} // namespace platform
