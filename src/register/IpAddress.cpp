#include "register/IpAddress.h"

#include <QStringList>

namespace {

QString TrimControlsAndBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

bool IsAsciiDigits(const QString& part)
{
    for (const QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<QString> NormaliseIpAddress(const QString& typed)
{
    const QStringList parts = TrimControlsAndBlanks(typed).split(QLatin1Char('.'));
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
    return normalised.join(QLatin1Char('.'));
}
