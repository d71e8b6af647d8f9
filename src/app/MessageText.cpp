/*
 * Shortens each newline-separated line of a text on its own, so one long line never pulls its
 * neighbours into the cut.
 */
#include "app/MessageText.h"

#include <QStringList>

namespace {

QString ShortenLine(const QString& line)
{
    if (line.size() <= MessageLineLimit)
        return line;
    const QChar ellipsis(0x2026);
    // With the 200-character limit the head is 133 characters and the tail 66, which with the
    // ellipsis makes exactly 200.
    qsizetype headLength = MessageLineLimit * 2 / 3;
    qsizetype tailLength = MessageLineLimit - headLength - 1;
    // Never half a character outside the basic plane.
    if (line.at(headLength - 1).isHighSurrogate())
        --headLength;
    if (line.at(line.size() - tailLength).isLowSurrogate())
        --tailLength;
    return line.left(headLength) + ellipsis + line.right(tailLength);
}

} // namespace

QString ShortenLongLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = ShortenLine(line);
    return lines.join(QLatin1Char('\n'));
}
