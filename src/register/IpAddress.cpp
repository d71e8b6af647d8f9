/*
 * Parses a typed dotted-quad IPv4 address into its normalised text.
 */
#include "register/IpAddress.h"

#include "base/Trim.h"

#include <QStringList>

namespace {

bool IsAsciiDigits(const QString& part)
{
    for (const QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<IpAddress> IpAddress::Parse(const QString& typed)
{
    const QStringList parts = TrimmedText(typed).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    QStringList normalised;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || !IsAsciiDigits(part))
            return std::nullopt;
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        normalised.append(QString::number(value));
    }
    return IpAddress(normalised.join(QLatin1Char('.')));
}
