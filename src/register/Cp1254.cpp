/*
 * Converts between QString and code page 1254 through a 256-entry table built at compile time from
 * the platform's byte-to-character mapping: decoding indexes the table, and encoding searches it.
 */
#include "register/Cp1254.h"

#include "platform/code_page_1254.h"

#include <array>

namespace cp1254 {

namespace {

constexpr std::array<char16_t, 256> MakeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char16_t>(platform::FromCodePage1254(static_cast<unsigned char>(byte)));
    return table;
}

constexpr std::array<char16_t, 256> Table = MakeTable();

// The byte of a character, or -1.
int ToByte(char16_t unit)
{
    // Units below 0x80 map to the byte of the same value, so ASCII needs no search. A higher unit
    // is found by a linear scan of the upper half, which takes the first byte that matches.
    if (unit < 0x80)
        return unit;
    for (int byte = 0x80; byte < 256; ++byte)
        if (Table[byte] == unit)
            return byte;
    return -1;
}

} // namespace

QString Decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(Table[static_cast<unsigned char>(byte)]);
    return text;
}

QByteArray Encode(const QString& text, bool* ok)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool allEncoded = true;
    for (const QChar unit : text) {
        const int byte = ToByte(unit.unicode());
        // An unmappable unit still gives one byte, '?', so the output has one byte per UTF-16 unit
        // and only ok reports the loss.
        if (byte < 0) {
            allEncoded = false;
            bytes.append('?');
        } else {
            bytes.append(static_cast<char>(byte));
        }
    }
    if (ok)
        *ok = allEncoded;
    return bytes;
}

bool CanEncode(const QString& text)
{
    bool ok = false;
    Encode(text, &ok);
    return ok;
}

} // namespace cp1254
