/*
 * Parses INI text line by line into sections, entries and faults that carry line numbers, and
 * quotes values for writing. A leading UTF-8 byte order mark is dropped, and a UTF-16 mark ends
 * parsing with a single fault. Each line is decoded on its own, trimmed, and then treated as
 * blank, comment, section header or key = value. A bad line is recorded as a fault and parsing
 * goes on. Each entry carries the name of the latest section header, which is empty before the
 * first one.
 */
#include "base/IniText.h"

#include "base/Trim.h"

#include <QStringDecoder>
#include <optional>
#include <stdexcept>

namespace ini {

namespace {

bool IsComment(const QString& line)
{
    // The test runs on the trimmed line, so a ';' later in a line stays part of the value.
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

bool IsQuoted(const QString& value)
{
    // At least two characters are needed, so a lone '"' does not count as quoted.
    return value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
}

QString Unquoted(const QString& value)
{
    return IsQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

// The text of one line, or nothing when it is not UTF-8 (or holds a NUL, which no hand-written
// value has).
std::optional<QString> DecodedLine(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    // The decoder is stateless, so a broken sequence in one line cannot carry over into the next.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

Document Parse(const QByteArray& utf8)
{
    Document document;
    QByteArray text = utf8;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        document.faults.append({1, QStringLiteral("Dosya UTF-16 olarak kaydedilmiş; UTF-8 olarak kaydedin.")});
        return document;
    }

    QString section;
    // Splitting at LF and then chopping one CR handles both LF and CR LF line ends; a lone CR
    // stays inside the line.
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int number = int(index) + 1;
        QByteArray bytes = lines[index];
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const std::optional<QString> decoded = DecodedLine(bytes);
        if (!decoded) {
            document.faults.append({number, QStringLiteral("Satır UTF-8 metni değil.")});
            continue;
        }
        const QString line = TrimmedText(*decoded);
        if (line.isEmpty() || IsComment(line))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                document.faults.append({number, QStringLiteral("Bölüm adı \"]\" ile bitmiyor.")});
                continue;
            }
            // The name inside the brackets is trimmed, so "[ Main ]" gives "Main"; "[]" is
            // accepted with an empty name.
            section = TrimmedText(line.mid(1, line.size() - 2));
            document.sections.append({section, number});
            continue;
        }
        // The split is at the first '=', so "a = b=c" gives key "a" and value "b=c".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            document.faults.append(
                {number, QStringLiteral("Satır \"anahtar = değer\" biçiminde değil ve bir bölüm adı da değil.")});
            continue;
        }
        const QString key = TrimmedText(line.left(equals));
        if (key.isEmpty()) {
            document.faults.append({number, QStringLiteral("\"=\" işaretinden önce anahtar yok.")});
            continue;
        }
        // The value is trimmed, and then one pair of surrounding quotes is removed, so key = " x "
        // gives " x ".
        document.entries.append({section, key, Unquoted(TrimmedText(line.mid(equals + 1))), number});
    }
    return document;
}

QString ValueText(const QString& value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw std::invalid_argument("A value with a line break cannot be written as an INI entry.");
    // A value is quoted when trimming would change it or when it already looks quoted, so Parse
    // gives the same value back: "\"a\"" is written as "\"\"a\"\"" and reads back as "\"a\"".
    if (TrimmedText(value) != value || IsQuoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

} // namespace ini
