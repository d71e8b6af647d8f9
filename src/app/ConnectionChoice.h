#pragma once

#include "app/ConnectionSettings.h"
#include "db/DatabaseConnection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// How this workstation reaches the pharmacy database, as the connection settings form offers it, and
// the rules by which a choice is checked and stored. The form and the unattended set-up both go
// through here, so that a choice is taken by the same rules whoever makes it.

enum class SetupKind {
    MainComputer, // "Ana Bilgisayar": the database server runs on this computer
    Terminal,     // "Terminal Bilgisayar": it runs on the main computer named
    Manual,       // "Manuel Ayarlama": the four values typed by hand
};

struct ConnectionChoice {
    SetupKind kind = SetupKind::MainComputer;
    QString mainComputer;          // Terminal: the main computer's name, as entered (not trimmed)
    int manualComputerKind = 0;    // Manual: "Bu Bilgisayarın Türü", 0 "Terminal" or 1 "Ana Makine"
    ConnectionValues manualValues; // Manual: server, database, user and password as typed
};

// A refusal in the settings form's words: the title of its notice and two lines.
struct SettingsNotice {
    QString title;
    QString line1;
    QString line2;
};

// Whether this computer can be set up as the main computer: the pharmacy system's data folder lies in
// `appFolder` (the program's folder).
bool MainComputerPossible(const QString& appFolder);

// The values a choice connects with: this computer's name (main computer) or the name entered
// (terminal), each with the stored database, user and password; or the four typed by hand.
ConnectionValues ValuesToConnect(const ConnectionChoice& choice, const ConnectionSettings& stored,
                                 const QString& computerName);

// What is refused before any connection is tried: a manual field left empty; a terminal without a
// main computer's name; a typed value that code page 1254 cannot represent (the pharmacy system
// reads them in it); a value that the database driver cannot carry. Nothing when the choice may be
// tried.
std::optional<SettingsNotice> RefusalBeforeConnecting(const ConnectionChoice& choice, const ConnectionSettings& stored,
                                                      const QString& computerName);

// Connects `connection` anew with `values`; the driver's message when that fails.
std::optional<QString> ConnectionError(DatabaseConnection& connection, const ConnectionValues& values);

// The notice when the choice's connection failed with `error`.
SettingsNotice ConnectionFailed(const ConnectionChoice& choice, const QString& error);

// The stored values of a successful choice, by setting name, in the order they are written: Tur and
// AnaMak for the main computer and the terminal (the other three keep what is stored), all five for
// the manual set-up.
QList<QPair<QString, QString>> ValuesToStore(const ConnectionChoice& choice, const QString& computerName);
