#pragma once

#include <QString>
#include <optional>

class RegisterList;

// Adding a cash register to the register list, by the rules of the add-register dialog; the dialog and
// the unattended set-up both add through here.

// The longest serial number a register is added with (the dialog's field takes no more).
inline constexpr int SerialMaxLength = 14;

// Why a serial number is not added, in the words shown to the user: two lines.
struct RegisterRefusal {
    QString line1;
    QString line2;
};

// Whether registers may be added on this workstation: only on the main computer (stored `Tur` "1").
bool MayAddRegisters(const QString& storedComputerKind);

// The refusal on a workstation that is not the main computer.
RegisterRefusal NotTheMainComputer();

// Why `serial` cannot be a register's serial number, whatever the list holds: empty once blanks and
// control characters around it are dropped, longer than SerialMaxLength, or holding a character that
// code page 1254 cannot represent or a control character. Nothing when it can be.
std::optional<RegisterRefusal> RefusedSerialNumber(const QString& serial);

// Adds the register `serial` (taken exactly as typed) as a new row of the list: SeriNo `serial`, Durumu
// "Aktif", TumBil "1", written at once; it becomes the selected register. A serial number refused by
// RefusedSerialNumber, or one that the list holds already (compared exactly), is not added: the
// listed one becomes the selected register, and the refusal is returned. Throws DatabaseError when the
// row cannot be written.
std::optional<RegisterRefusal> AddRegister(RegisterList& registers, const QString& serial);
