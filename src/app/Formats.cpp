#include "app/Formats.h"

#include <QLocale>

ProcessFormats& Formats()
{
    static ProcessFormats formats = [] {
        const QLocale system = QLocale::system();
        return ProcessFormats{system.decimalPoint().at(0), system.groupSeparator().at(0),
                              system.dateFormat(QLocale::ShortFormat)};
    }();
    return formats;
}

QString FormatShortDate(const QDate& date)
{
    // The stored format writes months as "m"; Qt writes minutes so and months as "M".
    QString qtFormat = Formats().ShortDateFormat;
    qtFormat.replace(QLatin1Char('m'), QLatin1Char('M'));
    return date.toString(qtFormat);
}
