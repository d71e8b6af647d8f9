#include "db/TurkishCollation.h"

#include <cstdint>

namespace {

// Decodes one UTF-8 sequence at `pos`; an invalid byte stands for itself above the Unicode range,
// so that every byte string still has one consistent order.
char32_t DecodeNext(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(text[i]);
    };
    const std::uint8_t lead = byte(pos);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return 0x110000 + lead;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0x110000 + lead;
        }
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    pos += length;
    return code;
}

// Lower case with the Turkish pairs: I -> ı and İ -> i. Covers the letters of Latin-1, Latin
// Extended-A (all of code page 1254), Greek and Cyrillic; other characters stay as they are.
char32_t FoldCase(char32_t c)
{
    if (c == U'I')
        return U'ı';
    if (c == U'İ')
        return U'i';
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

// Sort weight of a folded character: the Turkish letters get their place in the alphabet right
// after their base letter (ı before i); everything else keeps its code point order. Distinct folded
// characters always get distinct weights, so equal weights mean equal texts.
std::uint64_t Weight(char32_t folded)
{
    constexpr std::uint64_t step = 4;
    switch (folded) {
    case U'ç':
        return U'c' * step + 1;
    case U'ğ':
        return U'g' * step + 1;
    case U'ı':
        return U'i' * step - 1;
    case U'ö':
        return U'o' * step + 1;
    case U'ş':
        return U's' * step + 1;
    case U'ü':
        return U'u' * step + 1;
    default:
        return static_cast<std::uint64_t>(folded) * step;
    }
}

// SQL Server pads the shorter text with blanks before comparing: trailing blanks never count.
std::string_view WithoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

int CompareTurkishCI_AS(std::string_view left, std::string_view right)
{
    left = WithoutTrailingBlanks(left);
    right = WithoutTrailingBlanks(right);
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size()) {
        const std::uint64_t a = Weight(FoldCase(DecodeNext(left, l)));
        const std::uint64_t b = Weight(FoldCase(DecodeNext(right, r)));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (l < left.size())
        return 1;
    if (r < right.size())
        return -1;
    return 0;
}

int CompareTurkishCI_AS_Callback(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    return CompareTurkishCI_AS(
        std::string_view(static_cast<const char*>(left), static_cast<std::size_t>(leftLength)),
        std::string_view(static_cast<const char*>(right), static_cast<std::size_t>(rightLength)));
}
