#pragma once

#include "app/ConnectionChoice.h"
#include "register/IpAddress.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The answers of a set-up without the wizard's windows, as a dealer writes them into an answer file
// (or the wizard records them): the same choices the wizard's forms and pages take, by the same names
// the windows show.
struct SetupAnswers {
    static constexpr int CategoryCount = 6;

    // [Bağlantı]: how this workstation reaches the database; nothing keeps the stored settings.
    std::optional<ConnectionChoice> connection;
    bool databasePasswordGiven = false; // the manual set-up's password came from the file

    // [Yönetici]: the administrator who signs in; the password only when the file gives it.
    QString administrator;
    std::optional<QString> administratorPassword;

    // [Yazarkasa]: the register, added or chosen, and its address.
    QString serialNumber;
    std::optional<IpAddress> address;

    // [Departmanlar]: for each of the six sales categories, the register department it is booked to,
    // by the name the wizard shows ("İLAÇ - %10": adi, " - %", KDV).
    std::array<QString, CategoryCount> departments;

    // [Bitiş]: whether the pharmacy system's programs are started, as the last pages start them.
    bool startPrograms = true;
};

// The names of the answer file: its sections and keys, and the values that stand for a choice, as the
// windows label them.
namespace answer_names {

inline const QString ConnectionSection = QStringLiteral("Bağlantı");
inline const QString SetupKindKey = QStringLiteral("Kurulum");
inline const QString MainComputerKey = QStringLiteral("Ana Makine Adı");
inline const QString ComputerKindKey = QStringLiteral("Bu Bilgisayarın Türü");
inline const QString ServerKey = QStringLiteral("Server");
inline const QString DatabaseKey = QStringLiteral("Database");
inline const QString UserKey = QStringLiteral("Kullanıcı Adı");
inline const QString PasswordKey = QStringLiteral("Şifre");

inline const QString AdministratorSection = QStringLiteral("Yönetici");
// The administrator's keys are UserKey and PasswordKey.

inline const QString RegisterSection = QStringLiteral("Yazarkasa");
inline const QString SerialNumberKey = QStringLiteral("Sicil No");
inline const QString AddressKey = QStringLiteral("IP adresi");
inline const QString PreparedKey = QStringLiteral("Hazırlandı");

inline const QString DepartmentsSection = QStringLiteral("Departmanlar");
// The six sales categories, in the order of KIS1 to KIS6, as the pairing page labels them.
inline const std::array<QString, SetupAnswers::CategoryCount> CategoryKeys = {
    QStringLiteral("H.K.Payı Çalışan"), QStringLiteral("H.K.Payı Emekli"), QStringLiteral("İlaç Farkı"),
    QStringLiteral("İlaç %10"),         QStringLiteral("İtriyat %20"),     QStringLiteral("Takviye Edici Gıda %1")};

inline const QString EndSection = QStringLiteral("Bitiş");
inline const QString StartProgramsKey = QStringLiteral("Programları Başlat");

// The values of SetupKindKey, as the settings form's choices read.
inline const QString MainComputerKind = QStringLiteral("Ana Bilgisayar");
inline const QString TerminalKind = QStringLiteral("Terminal Bilgisayar");
inline const QString ManualKind = QStringLiteral("Manuel Ayarlama");
// The values of ComputerKindKey, as the manual set-up's list reads, in the order of its positions.
inline const QString ManualTerminal = QStringLiteral("Terminal");
inline const QString ManualMainComputer = QStringLiteral("Ana Makine");

inline const QString Yes = QStringLiteral("evet");
inline const QString No = QStringLiteral("hayır");

// Where the passwords may come from when the file does not give them.
inline constexpr char DatabasePasswordVariable[] = "RAVENDO_SQL_PASSWORD";
inline constexpr char AdministratorPasswordVariable[] = "RAVENDO_ADMIN_PASSWORD";

} // namespace answer_names

// A fault of an answer file: the line it is on (0 when it concerns no one line, such as a missing
// section) and what is wrong, in Turkish.
struct AnswerProblem {
    int line = 0;
    QString text;
    bool operator==(const AnswerProblem&) const = default;
};
