#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Writes connection values into the settings subkey in the order given, creating key and subkey
// where missing. The key is closed after the last write, also when a write fails; values written
// before a failure stay. Throws std::runtime_error on a failed write.
void WriteConnectionValues(const QList<QPair<QString, QString>>& namesAndValues);
