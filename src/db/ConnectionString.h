#pragma once

#include <QString>
#include <optional>

// What an ODBC connection to the pharmacy database is built from.
struct OdbcConnectionValues {
    QString driver;   // the ODBC driver's name, e.g. "SQL Server" or "FreeTDS"
    QString server;   // AnaMak
    QString database; // Data_Name
    QString user;     // User_Name
    QString password; // Pass_Name
    QString extra;    // further attributes appended as given ("Key=Value;..."), may be empty
};

// How a driver reads a value in braces. Microsoft's SQL Server drivers take "}}" as one "}" (the
// grammar of the ODBC connection string). Other drivers may not: FreeTDS ends a braced value at the
// first "}" that a ";" follows and keeps a doubled one as two, while the driver manager in front of
// it reads "}}" as one; so for them a braced value must not hold a "}" at all.
enum class OdbcBraces { Doubled, NoneInside };

// Why a value cannot travel in the connection string without changing what the driver reads.
enum class OdbcValueFault {
    None,
    NulCharacter,  // the driver manager and the driver read the string only up to it
    DsnText,       // Qt's ODBC driver prefixes "FILEDSN=" to a connection string holding ".dsn"
    BraceInBraces, // it needs braces (a ";" or a leading "{") and holds a "}" the driver cannot carry
};

// A value that cannot be carried: which of the four it is ("Server", "Database", "Kullanıcı Adı",
// "Şifre", as the settings form labels them) and why.
struct UncarriableValue {
    QString field;
    OdbcValueFault fault = OdbcValueFault::None;
};

OdbcBraces BracesOf(const QString& driver);

OdbcValueFault OdbcValueFaultOf(const QString& value, OdbcBraces braces);

// The first of server, database, user and password that the driver cannot carry, if any.
std::optional<UncarriableValue> FirstUncarriableValue(const OdbcConnectionValues& values);

// One attribute value as the driver reads it back unchanged: as it is when that is safe, otherwise in
// braces (doubling "}" where the driver takes "}}"). The value must have no fault.
QString OdbcAttributeValue(const QString& value, OdbcBraces braces);

// The DSN-less connection string: Driver, Server, Database, UID and PWD, each value quoted where
// needed, then the further attributes. FreeTDS also gets ClientCharset=UTF-8 and TDS_Version=7.3,
// without which Turkish letters do not pass between Qt's UTF-8 and the server's code page.
// Throws std::invalid_argument when FirstUncarriableValue finds a value: no value may add or change
// an attribute.
QString OdbcConnectionString(const OdbcConnectionValues& values);

// Whether the driver name denotes FreeTDS (by name or by its library file).
bool IsFreeTdsDriver(const QString& driver);
