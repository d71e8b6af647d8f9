#pragma once

#include <QString>

// The two commands of the answer file; each returns the program's exit code (SetupExit). `appFolder`
// is the program's folder with a trailing separator.

// "Ravendo2 --answers FILE": the whole set-up from the answer file, without a window. One copy at a
// time, as the wizard.
int RunSetupFromAnswers(const QString& file, const QString& appFolder);

// "Ravendo2 --answers FILE --check": reads the file and the environment, and the database when it can
// be reached, and reports every problem with its line. Changes nothing, writes no log.
int CheckSetupAnswers(const QString& file, const QString& appFolder);
