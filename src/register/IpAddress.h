#pragma once

#include <QString>
#include <optional>

// The register's IP address as typed on the network page, in the form the vendor library expects:
// characters with a code up to 32 around it are ignored; it must be four decimal parts of one to three
// digits, each 0 to 255, separated by dots. Leading zeros are dropped ("192.168.001.047" gives
// "192.168.1.47"). Returns nothing for any other text.
std::optional<QString> NormaliseIpAddress(const QString& typed);
