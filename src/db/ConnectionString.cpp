#include "db/ConnectionString.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace {

// Braces are needed where the value would otherwise end early or be read as braced: at a ";" or a
// leading "{". Microsoft's drivers also want them around blanks at the ends (which they drop from a
// bare value) and around every other character of the grammar that can start or end a value.
bool NeedsBraces(const QString& value, OdbcBraces braces)
{
    if (value.contains(QLatin1Char(';')) || value.startsWith(QLatin1Char('{')))
        return true;
    if (braces == OdbcBraces::NoneInside)
        return false; // FreeTDS and the driver manager read a bare value as it is, up to the next ";"
    const bool outerBlanks = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    return outerBlanks || value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('{')) ||
           value.contains(QLatin1Char('='));
}

} // namespace

OdbcBraces BracesOf(const QString& driver)
{
    // "ODBC Driver 18 for SQL Server" on every system; on Windows also the drivers that come with it.
    static const QRegularExpression microsoft(QStringLiteral("^ODBC Driver \\d+ for SQL Server$"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (microsoft.match(driver).hasMatch())
        return OdbcBraces::Doubled;
#ifdef Q_OS_WIN
    // On Linux these names may stand for FreeTDS registered under Microsoft's name.
    if (driver.compare(QLatin1String("SQL Server"), Qt::CaseInsensitive) == 0 ||
        driver.startsWith(QLatin1String("SQL Server Native Client"), Qt::CaseInsensitive) ||
        driver.startsWith(QLatin1String("SQL Native Client"), Qt::CaseInsensitive))
        return OdbcBraces::Doubled;
#endif
    return OdbcBraces::NoneInside;
}

OdbcValueFault OdbcValueFaultOf(const QString& value, OdbcBraces braces)
{
    if (value.contains(QChar(0)))
        return OdbcValueFault::NulCharacter;
    if (value.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        return OdbcValueFault::DsnText;
    if (braces == OdbcBraces::NoneInside && value.contains(QLatin1Char('}')) && NeedsBraces(value, braces))
        return OdbcValueFault::BraceInBraces;
    return OdbcValueFault::None;
}

std::optional<UncarriableValue> FirstUncarriableValue(const OdbcConnectionValues& values)
{
    const OdbcBraces braces = BracesOf(values.driver);
    const std::pair<QString, const QString*> fields[] = {{QStringLiteral("Server"), &values.server},
                                                         {QStringLiteral("Database"), &values.database},
                                                         {QStringLiteral("Kullanıcı Adı"), &values.user},
                                                         {QStringLiteral("Şifre"), &values.password}};
    for (const auto& [field, value] : fields) {
        const OdbcValueFault fault = OdbcValueFaultOf(*value, braces);
        if (fault != OdbcValueFault::None)
            return UncarriableValue{field, fault};
    }
    return std::nullopt;
}

QString OdbcAttributeValue(const QString& value, OdbcBraces braces)
{
    if (!NeedsBraces(value, braces))
        return value;
    QString escaped = value;
    if (braces == OdbcBraces::Doubled)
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
    if (FirstUncarriableValue(values))
        throw std::invalid_argument("a connection value the ODBC driver cannot carry");
    const OdbcBraces braces = BracesOf(values.driver);
    QStringList attributes;
    // The driver name always goes in braces: names such as "SQL Server" hold blanks.
    QString driver = values.driver;
    driver.replace(QLatin1Char('}'), QStringLiteral("}}"));
    attributes << QStringLiteral("Driver={%1}").arg(driver);
    attributes << QStringLiteral("Server=") + OdbcAttributeValue(values.server, braces);
    attributes << QStringLiteral("Database=") + OdbcAttributeValue(values.database, braces);
    attributes << QStringLiteral("UID=") + OdbcAttributeValue(values.user, braces);
    attributes << QStringLiteral("PWD=") + OdbcAttributeValue(values.password, braces);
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
