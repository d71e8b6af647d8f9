#pragma once

#include <QString>
#include <optional>

// Where the register is, as the vendor library's configuration gives it.
struct RegisterAddress {
    QString ip;
    quint16 port = 0;
};

// The IP and Port of the INTERFACE marked DEFAULT="TRUE" in a GMP.XML file; nothing when the file
// cannot be read or names no usable default interface.
std::optional<RegisterAddress> ReadDefaultInterface(const QString& path);
