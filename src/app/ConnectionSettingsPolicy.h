#pragma once

#include "app/ConnectionChoice.h"
#include "app/ConnectionSettings.h"
#include "app/Message.h"
#include "db/DatabaseConnection.h"

#include <QString>
#include <optional>

class RunContext;

// What the form's action button does when pressed; its caption says it.
enum class ProceedAction {
    Save,          // "Kaydet": check the chosen way and store it
    SearchNetwork, // "Devam": search the network, then ask for the main computer's name
    ShowDetails,   // "Ayrıntılar": show the manual fields, filled with the stored values
};

// The manual details as typed: the kind of this computer and the four connection values.
struct ManualSettings {
    ComputerKind kind = ComputerKind::Terminal;
    ConnectionValues values;
};

// What the connection settings form checks, stores and when, without its window: the way chosen, the
// action the button takes next, whether the manual values passed a connection test since they were
// last edited, and the checks before anything is stored. The checks themselves are the rules of
// app/ConnectionChoice, which the unattended set-up follows too. Its checks connect with a connection
// of their own, which stays open after a check until the next one. It shows nothing: a check that
// refuses returns the message to show.
class ConnectionSettingsPolicy {
public:
    // The stored settings and the program's folder of `runContext` (which must outlive the policy);
    // on a computer without the pharmacy system's data folder beside the program only a terminal or a
    // manual set-up is possible.
    explicit ConnectionSettingsPolicy(const RunContext& runContext);

    bool MainComputerPossible() const { return m_mainComputerPossible; }
    SetupKind Choice() const { return m_choice; }
    ProceedAction Action() const { return m_action; }
    bool Verified() const { return m_verified; }

    // The user picks a way; the action follows it.
    void Choose(SetupKind choice);
    // The manual details or the main computer's name are shown: the next action saves.
    void DetailsShown();
    void MainComputerNameAsked();
    // Back to the choice of the way; the action follows the way chosen.
    void BackToChoice();

    // The stored values the manual fields are filled with each time they are shown, and the kind they
    // show: the stored kind as a number, none when nothing is stored (the field keeps its choice).
    ConnectionValues StoredValues() const;
    std::optional<ComputerKind> StoredKindChoice() const;

    // Any edit of the four manual values asks for a new connection test before a save.
    void ManualValuesEdited() { m_verified = false; }

    // The connection test of the manual values. Returns the message to show: a missing value (the test
    // is not tried and the verification stays as it was), a value that cannot be sent, or the
    // connection's error; nothing when it connected. Decides the verification otherwise.
    std::optional<Message> TestConnection(const ConnectionValues& typed);

    // Checks the chosen way and stores the settings: the manual details (`manual`) once tested, or this
    // computer's name, or the typed main computer's name (`mainComputer`, as typed) once its database
    // answers. Returns the message that refuses the save; nothing once the settings are stored. A
    // failing write throws std::runtime_error; nothing is stored then.
    std::optional<Message> Save(const ManualSettings& manual, const QString& mainComputer);

private:
    // The way chosen with the values the form shows for it, as the shared rules take it.
    ConnectionChoice Chosen(const ManualSettings& manual, const QString& mainComputer) const;

    const ConnectionSettings& m_stored;
    bool m_mainComputerPossible;
    SetupKind m_choice;
    ProceedAction m_action;
    bool m_verified = false;
    DatabaseConnection m_checkingConnection{QStringLiteral("ConnectionSettingsForm.checkingConnection")};
};
