#pragma once

#include "app/ConnectionSettings.h"

#include <QList>
#include <QPair>
#include <QString>

// Writes connection values into the settings subkey, creating key and subkey where missing: all of
// them or none. Throws std::runtime_error with a Turkish text when they cannot be stored.
void WriteConnectionValues(const QList<QPair<QString, QString>>& namesAndValues);

// Fills in the defaults of the values that are empty: Data_Name "Lorvane", User_Name "lorvane",
// Pass_Name "4913". AnaMak and Tur have none.
void FillConnectionDefaults(ConnectionSettings& values);

// The stored connection values with their defaults, read without creating or changing anything (not
// even the empty key that a start creates).
ConnectionSettings PeekConnectionSettings();
