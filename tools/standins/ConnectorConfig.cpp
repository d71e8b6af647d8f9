/*
 * Reads a GMP.XML file, decoded from code page 1254, with a streaming XML reader. It takes IP,
 * Port and CommTimeOut only from inside an INTERFACE whose DEFAULT attribute is TRUE in any letter
 * case. The loop stops at the end of that element, so later content is never read.
 */
#include "ConnectorConfig.h"

#include "base/Cp1254.h"

#include <QFile>
#include <QXmlStreamReader>

std::optional<RegisterAddress> ReadDefaultInterface(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Decoded here, so the reader does not depend on the declared encoding being known to it.
    QXmlStreamReader xml(cp1254::Decode(file.readAll()));
    bool inDefault = false;
    RegisterAddress address;
    bool hasIp = false;
    bool hasPort = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("INTERFACE")) {
            // Every INTERFACE start sets this afresh, so children of a non-default interface are
            // skipped.
            inDefault =
                xml.attributes().value(QLatin1String("DEFAULT")).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) ==
                0;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("INTERFACE")) {
            if (inDefault)
                break;
        } else if (inDefault && xml.isStartElement() && xml.name() == QLatin1String("IP")) {
            address.ip = xml.readElementText().trimmed();
            hasIp = true;
        } else if (inDefault && xml.isStartElement() && xml.name() == QLatin1String("Port")) {
            bool ok = false;
            address.port = static_cast<quint16>(xml.readElementText().trimmed().toUInt(&ok));
            // A Port that is not a number leaves hasPort false, so the result is empty even when
            // an IP was found.
            hasPort = ok;
        } else if (inDefault && xml.isStartElement() && xml.name() == QLatin1String("CommTimeOut")) {
            // A missing, non-numeric or negative value gives 0, which the address reads as no
            // CommTimeOut.
            address.commTimeOutMs = qMax(0, xml.readElementText().trimmed().toInt());
        }
    }
    // A parse error met before the default interface closes drops the whole result.
    if (xml.hasError() || !hasIp || !hasPort)
        return std::nullopt;
    return address;
}
