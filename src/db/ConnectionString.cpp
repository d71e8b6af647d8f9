#include "db/ConnectionString.h"

#include <QStringList>

QString OdbcAttributeValue(const QString& value)
{
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
                       !value.contains(QLatin1Char('}')) && !value.contains(QLatin1Char('=')) &&
                       value.trimmed() == value;
    if (plain)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

bool IsFreeTdsDriver(const QString& driver)
{
    return driver.contains(QStringLiteral("freetds"), Qt::CaseInsensitive) ||
           driver.contains(QStringLiteral("libtdsodbc"), Qt::CaseInsensitive);
}

QString OdbcConnectionString(const OdbcConnectionValues& values)
{
    QStringList attributes;
    // The driver name always goes in braces: names such as "SQL Server" hold blanks.
    QString driver = values.driver;
    driver.replace(QLatin1Char('}'), QStringLiteral("}}"));
    attributes << QStringLiteral("Driver={%1}").arg(driver);
    attributes << QStringLiteral("Server=") + OdbcAttributeValue(values.server);
    attributes << QStringLiteral("Database=") + OdbcAttributeValue(values.database);
    attributes << QStringLiteral("UID=") + OdbcAttributeValue(values.user);
    attributes << QStringLiteral("PWD=") + OdbcAttributeValue(values.password);
    if (IsFreeTdsDriver(values.driver)) {
        attributes << QStringLiteral("ClientCharset=UTF-8");
        attributes << QStringLiteral("TDS_Version=7.3");
    }
    QString extra = values.extra.trimmed();
    while (extra.startsWith(QLatin1Char(';')))
        extra.remove(0, 1);
    if (!extra.isEmpty())
        attributes << extra;
    return attributes.join(QLatin1Char(';'));
}
