#pragma once

#include <QString>

// Asks the system to open a program of the pharmacy system in the connector folder ("open" action,
// no arguments, no working folder). Neither waits for it nor reports whether it started.
void OpenHostProgram(const QString& fileName);
