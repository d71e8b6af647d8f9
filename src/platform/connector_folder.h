#pragma once

#include <string>

namespace platform {

// The pharmacy system's installation folder that holds the connector program and its exchange
// files, without a trailing separator: $LORVANE_HOME when set, else "C:\Lorvane" on Windows and
// ~/Lorvane elsewhere.
std::string ConnectorFolder();

// The separator of this platform's paths: '\\' on Windows, '/' elsewhere.
char PathSeparator();

} // namespace platform
