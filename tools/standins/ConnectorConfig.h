#pragma once

#include <QString>
#include <optional>

// Where the register is, as the vendor library's configuration gives it, and how long the library
// waits for the register's answer.
struct RegisterAddress {
    QString ip;
    quint16 port = 0;
    int commTimeOutMs = 0; // CommTimeOut of the interface; 0 when it gives none
};

// The IP, Port and CommTimeOut of the INTERFACE marked DEFAULT="TRUE" in a GMP.XML file; nothing when
// the file cannot be read or names no usable default interface.
std::optional<RegisterAddress> ReadDefaultInterface(const QString& path);
