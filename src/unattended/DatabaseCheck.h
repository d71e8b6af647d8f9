#pragma once

#include "unattended/SetupAnswersReader.h"

#include <QStringList>

// What the pharmacy database says about an answer file, for --check: looked at, never changed.
struct DatabaseFindings {
    QList<AnswerProblem> problems; // what the set-up would fail on
    QStringList notes;             // what could not be looked at, and on what the look was based
};

// Connects with the settings the answers give (or the stored ones) and checks what only the database
// can tell: that the administrator signs in (when the password is known), that a terminal's register
// is listed already (only the main computer adds registers), and that each department name is among
// the departments downloaded last. A database that cannot be reached is a note, not a problem: the
// file may be checked on another computer than the one it is for.
DatabaseFindings CheckAgainstDatabase(const SetupAnswersReading& reading, const SetupEnvironment& environment);
