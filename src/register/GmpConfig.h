#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class IpAddress;

// The vendor library's configuration file GMP.XML, which the connector program reads: the template
// held as the program resource "GMP" with the register's address put into the default interface.

// The template exactly as the resource holds it (CR LF line breaks, two zero bytes after the last).
QByteArray GmpTemplate();

// The text of GMP.XML for `address`: the template's lines up to its first zero byte, every
// "192.168.1.47" of line 40 replaced by `address`, each line followed by CR LF.
QByteArray GmpConfigText(const QString& address);

// The register's address in a GMP.XML text as GmpConfigText makes it: line 40 read as the template's
// with an address in place of the template's. Nothing when that line holds anything else.
std::optional<IpAddress> GmpConfigAddress(const QByteArray& text);

// Writes GMP.XML into `connectorFolder` for the register at `address`. The file is written once and complete:
// the text goes to a temporary file in the same folder that is then renamed over GMP.XML, so any
// failure leaves the previous file as it was. A link standing at GMP.XML is replaced by the file, its
// target left alone. Running copies of the connector program are terminated before the new file is
// put in place. Throws std::runtime_error with a Turkish text when the folder is missing, GMP.XML is
// a folder or the file cannot be written.
void WriteGmpConfig(const QString& connectorFolder, const IpAddress& address);
