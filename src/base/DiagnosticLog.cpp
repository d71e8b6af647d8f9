/*
 * Turns a message into a log line stamped with the current time, in the system locale's long time
 * format with the time-zone letters removed.
 */
#include "base/DiagnosticLog.h"

#include <QLocale>
#include <QTime>

QString TimeStampedLine(const QString& message)
{
    const QLocale locale = QLocale::system();
    const QString time =
        locale.toString(QTime::currentTime(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    return time + QStringLiteral(" : ") + message;
}

QString TimeFormatWithoutZone(const QString& format)
{
    QString result;
    bool quoted = false;
    // Quoted text stays literal, and only an unquoted 't' is dropped. simplified() then removes
    // the leftover space, so "HH:mm:ss t" becomes "HH:mm:ss".
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result.append(c);
    }
    return result.simplified();
}
