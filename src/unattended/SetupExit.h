#pragma once

#include <QString>

// How a set-up from an answer file ends: the program's exit code, one for each kind of failure, in
// the order of the steps. The README lists them for dealers; they never change meaning.
enum class SetupExit : int {
    Done = 0,                    // set up (or, with --check, nothing wrong found)
    Unexpected = 1,              // an error of no kind below
    BadAnswers = 2,              // the answer file cannot be read or holds a fault; a password missing
    AlreadyRunning = 3,          // another copy of the program runs in this log-on
    DatabaseUnreachable = 4,     // no connection with the settings given or stored
    SettingsNotStored = 5,       // the connection settings could not be stored
    DatabaseNotPrepared = 6,     // the integration tables or the register list could not be prepared
    LoginRefused = 7,            // the administrator's name and password do not match
    RegisterNotChosen = 8,       // the register could neither be found in the list nor added
    ConfigurationNotWritten = 9, // GMP.XML could not be written
    ConnectorMissing = 10,       // there is no connector program KestroCon.exe
    PairingFailed = 11,          // the register refused the pairing, or no answer came in time
    DepartmentsNotReceived = 12, // the register's departments did not arrive
    DepartmentNotFound = 13,     // a department of the answer file is not among the register's
    MappingNotSaved = 14,        // the department mapping could not be saved
    SwitchOverFailed = 15,       // the pharmacy system could not be switched over (its)
};

inline int ExitCode(SetupExit exit)
{
    return static_cast<int>(exit);
}
