/*
 * Holds the rules every connection choice passes, in the order a caller uses them. ValuesToConnect
 * derives the four values from the choice and the stored settings, and RefusalBeforeConnecting
 * rejects what must not be tried. ConnectionError then connects the caller's connection with those
 * values, ConnectionFailed words a failure for the choice, and ValuesToStore lists what to write
 * once it succeeded. Nothing here keeps state; the connection and the stored settings belong to
 * the caller.
 */
#include "app/ConnectionChoice.h"

#include "app/StoredNames.h"
#include "base/Cp1254.h"
#include "base/Trim.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString CheckTitle = QStringLiteral("Bağlantı Kontrol");
const QString ComputerTitle = QStringLiteral("Makine Adı");

SettingsNotice Unencodable(const QString& title)
{
    return {title, QStringLiteral("Girdiğiniz bilgilerde kullanılamayan"),
            QStringLiteral("karakterler var, lütfen düzeltiniz.")};
}

// Puts the two lines of the carriability refusal under the given title, so one rule reads as each
// form's notice.
std::optional<SettingsNotice> Uncarriable(const QString& title, const ConnectionValues& values)
{
    if (const std::optional<RefusedValue> refused = RefusedConnectionValue(values))
        return SettingsNotice{title, refused->line1, refused->line2};
    return std::nullopt;
}

// Checks in a fixed order across all four fields: any empty one first, then any that code page
// 1254 cannot encode, then carriability. So a form with one empty field and one unencodable field
// reports only the empty one.
std::optional<SettingsNotice> ManualRefusal(const ConnectionValues& typed)
{
    const QString fields[] = {typed.server, typed.database, typed.user, typed.password};
    for (const QString& field : fields)
        if (field.isEmpty()) // not trimmed: blanks count as filled
            return SettingsNotice{CheckTitle, QStringLiteral("Lütfen bilgileri"), QStringLiteral("Tamamlayınız.")};
    for (const QString& field : fields)
        if (!cp1254::CanEncode(field))
            return Unencodable(CheckTitle);
    return Uncarriable(CheckTitle, typed);
}

} // namespace

bool MainComputerPossible(const QString& appFolder)
{
    return QFileInfo(QDir(appFolder).filePath(QLatin1String(DataFolder))).isDir();
}

// Only the server differs between the main computer and the terminal; database, user and password
// come from the stored settings. Manual, and any value outside the enum, leaves the switch and
// takes the typed values.
ConnectionValues ValuesToConnect(const ConnectionChoice& choice, const ConnectionSettings& stored,
                                 const QString& computerName)
{
    switch (choice.kind) {
    case SetupKind::MainComputer:
        return {computerName, stored.database, stored.user, stored.password};
    case SetupKind::Terminal:
        return {choice.mainComputer, stored.database, stored.user, stored.password};
    case SetupKind::Manual:
        break;
    }
    return choice.manualValues;
}

std::optional<SettingsNotice> RefusalBeforeConnecting(const ConnectionChoice& choice, const ConnectionSettings& stored,
                                                      const QString& computerName)
{
    const ConnectionValues values = ValuesToConnect(choice, stored, computerName);
    switch (choice.kind) {
    case SetupKind::MainComputer:
        // This computer's name is not tested against code page 1254 here, only against what the
        // driver can carry.
        return Uncarriable(ComputerTitle, values);
    case SetupKind::Terminal:
        // The trimming serves only this check: "  " is refused, while " PC " passes and is
        // connected to and stored with its blanks.
        if (TrimmedText(choice.mainComputer).isEmpty())
            return SettingsNotice{ComputerTitle, QStringLiteral("Terminal makine tanımlama işlemi için"),
                                  QStringLiteral("Ana Makine adını seçiniz.")};
        if (!cp1254::CanEncode(choice.mainComputer))
            return Unencodable(ComputerTitle);
        return Uncarriable(ComputerTitle, values);
    case SetupKind::Manual:
        break;
    }
    return ManualRefusal(values);
}

std::optional<QString> ConnectionError(DatabaseConnection& connection, const ConnectionValues& values)
{
    // Disconnecting first drops whatever an earlier check left open; on success the connection
    // stays open for the caller.
    connection.Disconnect();
    connection.Server = values.server;
    connection.DatabaseName = values.database;
    connection.UserName = values.user;
    connection.Password = values.password;
    try {
        connection.Connect();
        return std::nullopt;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

SettingsNotice ConnectionFailed(const ConnectionChoice& choice, const QString& error)
{
    // For the main computer and the terminal the driver's error text is not shown; only the manual
    // way reports it.
    const QString unreachable = QStringLiteral("Ana makine ile bağlantı kurulamadı.");
    switch (choice.kind) {
    case SetupKind::MainComputer:
        return {ComputerTitle, unreachable, QStringLiteral("Programı kapatıp tekrar açınız.")};
    case SetupKind::Terminal:
        return {ComputerTitle, unreachable, QStringLiteral("Lütfen ana makine adını doğru seçiniz.")};
    case SetupKind::Manual:
        break;
    }
    return {CheckTitle, QStringLiteral("Hata :"), error};
}

QList<QPair<QString, QString>> ValuesToStore(const ConnectionChoice& choice, const QString& computerName)
{
    using namespace setting_names;
    switch (choice.kind) {
    case SetupKind::MainComputer:
        return {{QLatin1String(ComputerKind), QStringLiteral("1")}, {QLatin1String(Server), computerName}};
    case SetupKind::Terminal:
        return {{QLatin1String(ComputerKind), QStringLiteral("0")}, {QLatin1String(Server), choice.mainComputer}};
    case SetupKind::Manual:
        break;
    }
    // Manual stores its kind as a number, e.g. manualComputerKind 1 gives Tur "1", and writes all
    // four typed values untrimmed.
    const ConnectionValues& typed = choice.manualValues;
    return {{QLatin1String(ComputerKind), QString::number(choice.manualComputerKind)},
            {QLatin1String(Server), typed.server},
            {QLatin1String(Database), typed.database},
            {QLatin1String(User), typed.user},
            {QLatin1String(Password), typed.password}};
}
