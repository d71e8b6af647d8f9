#include "base/Cp1254.h"

#include <QStringList>
#include <array>

namespace cp1254 {

namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> HighControlRange = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

constexpr char16_t ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlRange[byte - 0x80];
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

constexpr std::array<char16_t, 256> MakeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = ToUnicode(static_cast<unsigned char>(byte));
    return table;
}

constexpr std::array<char16_t, 256> Table = MakeTable();

// The byte of a character, or -1.
int ToByte(char16_t unit)
{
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
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.isEmpty())
        lines.append(text.mid(start));
    return lines;
}
