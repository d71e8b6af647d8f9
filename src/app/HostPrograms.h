#pragma once

#include <QString>

// Asks the system to open a program of the pharmacy system in the connector folder ("open" action,
// no arguments, no working folder). Does not wait for it. Returns whether the system took the request
// (the wizard does not look: a missing program is not reported there).
bool OpenHostProgram(const QString& fileName);
