#pragma once

#include <QString>

// The administrator row written into a new pharmacy database.
struct PharmacyAdministrator {
    QString name = QStringLiteral("admin");
    QString password = QStringLiteral("1234");
};

// Creates an embedded pharmacy database as the pharmacy-management system would have it: the file
// <root>/<server>/<database>.sqlite3 (the server folder is created when missing) with the host tables
// `yonetici` (kullanici_adi, sifre, yonetici) holding the one administrator and `its` (satturodeme,
// PerTur) holding three rows, none of them with satturodeme 1 and PerTur 0. Text columns use the
// Turkish_CI_AS collation. Returns the file's path. Throws std::runtime_error when the database
// exists already or cannot be made; a half-made file is removed.
QString CreatePharmacyDatabase(const QString& root, const QString& server, const QString& database,
                               const PharmacyAdministrator& administrator = {});
