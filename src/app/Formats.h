#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The process-wide number and date formats, set at start-up.
struct ProcessFormats {
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QString ShortDateFormat; // "d", "m" and "y" letters: "dd/mm/yyyy" after start-up
};

ProcessFormats& Formats();

// A date in the process-wide short date format.
QString FormatShortDate(const QDate& date);
