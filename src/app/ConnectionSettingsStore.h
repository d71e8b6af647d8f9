#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Writes connection values into the settings subkey, creating key and subkey where missing: all of
// them or none. Throws std::runtime_error with a Turkish text when they cannot be stored.
void WriteConnectionValues(const QList<QPair<QString, QString>>& namesAndValues);
