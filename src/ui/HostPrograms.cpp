/*
 * Defines OpenHostProgram, whose body takes the program name and returns at once.
 */
#include "ui/HostPrograms.h"

void OpenHostProgram(const QString&) {}
