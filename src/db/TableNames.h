#pragma once

#include <QString>
#include <QStringList>

// The names of the tables and columns of the pharmacy database that the program uses, exactly as they
// are stored.
namespace table_names {

// The register list, one row per cash register.
inline const QString Registers = QStringLiteral("Incenico");
inline const QString SerialNumber = QStringLiteral("SeriNo");   // the fiscal serial number; finds the row
inline const QString Status = QStringLiteral("Durumu");         // "Aktif"
inline const QString AllInformation = QStringLiteral("TumBil"); // a one-character flag, "1"
// The department of each of the six sales categories, as a position in the department list.
inline const QStringList DepartmentChoices = {QStringLiteral("KIS1"), QStringLiteral("KIS2"), QStringLiteral("KIS3"),
                                              QStringLiteral("KIS4"), QStringLiteral("KIS5"), QStringLiteral("KIS6")};

// The register's departments, as the connector program downloads them.
inline const QString Departments = QStringLiteral("IncenicoKSM");
inline const QString DepartmentId = QStringLiteral("id");
inline const QString DepartmentName = QStringLiteral("adi");
inline const QString DepartmentTax = QStringLiteral("KDV");

// The pharmacy system's administrators.
inline const QString Administrators = QStringLiteral("yonetici");
inline const QString AdministratorName = QStringLiteral("kullanici_adi");
inline const QString AdministratorPassword = QStringLiteral("sifre");

// The pharmacy system's table that the switch-over changes, in every row: the first column becomes 1,
// the second 0.
inline const QString SwitchOverTable = QStringLiteral("its");
inline const QString SwitchedOnColumn = QStringLiteral("satturodeme");
inline const QString SwitchedOffColumn = QStringLiteral("PerTur");

} // namespace table_names
