/*
 * Converts between code page 1254 bytes and Qt text through a 256-entry table built at compile
 * time from the platform mapping. Decoding indexes the table by byte, and encoding scans the table
 * for each character. Line splitting first decodes the bytes, then cuts the text at line breaks.
 */
#include "base/Cp1254.h"

#include "platform/code_page_1254.h"

#include <QStringList>
#include <array>

namespace cp1254 {

namespace {

constexpr std::array<char16_t, 256> MakeTable()
{
    // One entry is filled for each byte value, 0 to 255.
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char16_t>(platform::FromCodePage1254(static_cast<unsigned char>(byte)));
    return table;
}

constexpr std::array<char16_t, 256> Table = MakeTable();

// The byte of a character, or -1.
int ToByte(char16_t unit)
{
    // Units below 0x80 map to the byte of the same value with no lookup. Other units are found by
    // scanning the upper 128 entries, and the first match wins.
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
    // Every byte gives exactly one unit, so the string is sized once and written in place.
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
        if (byte < 0) {
            allEncoded = false;
            // The character is replaced rather than skipped, so the output has one byte per input
            // unit.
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
    // The whole encoding is built and then thrown away; only the flag is kept.
    bool ok = false;
    Encode(text, &ok);
    return ok;
}

} // namespace cp1254

QStringList SplitCp1254Lines(const QByteArray& bytes)
{
    const QString text = cp1254::Decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF counts as one break.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line. Input "a\n" gives ["a"], "a\n\n" gives
    // ["a", ""], and empty input gives one empty line.
    if (start < text.size() || lines.isEmpty())
        lines.append(text.mid(start));
    return lines;
}
