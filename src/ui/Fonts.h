#pragma once

// Maps the Windows font families the forms ask for (Arial, Tahoma, MS Sans Serif) to the families
// this system has, where it lacks them. Qt would otherwise ask the system's font matching for a
// fallback each time such a family is first used, which costs a noticeable part of start-up.
void SubstituteMissingWindowsFonts();
