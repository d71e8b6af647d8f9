#pragma once

#include <QString>

// What an ODBC connection to the pharmacy database is built from.
struct OdbcConnectionValues {
    QString driver;   // the ODBC driver's name, e.g. "SQL Server" or "FreeTDS"
    QString server;   // AnaMak
    QString database; // Data_Name
    QString user;     // User_Name
    QString password; // Pass_Name
    QString extra;    // further attributes appended as given ("Key=Value;..."), may be empty
};

// One attribute value as the ODBC connection-string grammar wants it: as it is when plain, otherwise
// in braces with every closing brace doubled (values with ';', braces, '=' or surrounding blanks).
QString OdbcAttributeValue(const QString& value);

// The DSN-less connection string: Driver, Server, Database, UID and PWD, each value quoted where
// needed. FreeTDS also gets ClientCharset=UTF-8 and TDS_Version=7.3, without which Turkish letters do
// not pass between Qt's UTF-8 and the server's code page.
QString OdbcConnectionString(const OdbcConnectionValues& values);

// Whether the driver name denotes FreeTDS (by name or by its library file).
bool IsFreeTdsDriver(const QString& driver);
