#include "db/RegisterAddition.h"

#include "base/Cp1254.h"
#include "base/Trim.h"
#include "db/RegisterList.h"
#include "db/TableNames.h"

#include <algorithm>

namespace {

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

bool MayAddRegisters(const QString& storedComputerKind)
{
    return storedComputerKind == QLatin1String("1");
}

RegisterRefusal NotTheMainComputer()
{
    return {QStringLiteral("Lütfen ana makinede ekleyiniz !"), QString()};
}

std::optional<RegisterRefusal> RefusedSerialNumber(const QString& serial)
{
    if (TrimmedText(serial).isEmpty())
        return RegisterRefusal{QStringLiteral("Sicil numarasını giriniz."), QString()};
    if (serial.size() > SerialMaxLength)
        return RegisterRefusal{QStringLiteral("Sicil numarası en çok %1 karakter olabilir.").arg(SerialMaxLength),
                               QStringLiteral("Lütfen numarayı kontrol ediniz.")};
    // The pharmacy system reads the number in code page 1254: a character outside it would be stored
    // altered. A control character (tab, escape) is no part of a serial number and would reach the
    // pharmacy system's screens and the register's commands as it is.
    if (!cp1254::CanEncode(serial) || HasControlCharacter(serial))
        return RegisterRefusal{QStringLiteral("Sicil numarası geçersiz bir karakter içeriyor."),
                               QStringLiteral("Lütfen numarayı kontrol ediniz.")};
    return std::nullopt;
}

std::optional<RegisterRefusal> AddRegister(RegisterList& registers, const QString& serial)
{
    if (std::optional<RegisterRefusal> refused = RefusedSerialNumber(serial))
        return refused;
    if (registers.Locate(serial))
        return RegisterRefusal{QStringLiteral("Bu Seri No listenizde kayıtlı."),
                               QStringLiteral("Lütfen önce onu siliniz !")};
    registers.AppendRecord({{table_names::SerialNumber, serial},
                            {table_names::Status, QStringLiteral("Aktif")},
                            {table_names::AllInformation, QStringLiteral("1")}});
    return std::nullopt;
}
