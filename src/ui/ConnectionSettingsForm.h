#pragma once

#include "app/ConnectionChoice.h"
#include "db/DatabaseConnection.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class HandlerGuard;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The connection settings form: the user picks how this workstation reaches the pharmacy database
// (main computer, terminal or manual set-up); the form checks that the database can be reached that
// way and only then stores the connection settings. Destroys itself when closed.
class ConnectionSettingsForm : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionSettingsForm(QWidget* parent = nullptr);

    // Header strip
    QWidget* header;
    QLabel* logo;
    QLabel* databaseIcon;
    QLabel* titleLabel;
    QLabel* descriptionLabel;
    // Type choice, always there
    QFrame* computerKindPanel;
    QLabel* computerKindPrompt;
    QRadioButton* mainComputerRadio;
    QRadioButton* terminalRadio;
    QRadioButton* manualRadio;
    QLabel* noteTitle;
    QLabel* firewallNote;
    // Host name, over the upper part of the type choice
    QFrame* mainComputerPanel;
    QLabel* mainComputerPromptFirstLine;
    QLabel* mainComputerPromptSecondLine;
    QLabel* mainComputerLabel;
    QComboBox* mainComputerCombo;
    // Manual details, over the whole body
    QFrame* manualPanel;
    QLabel* computerKindLabel;
    QComboBox* computerKindCombo;
    QLabel* serverLabel;
    QLineEdit* serverEdit;
    QLabel* databaseLabel;
    QLineEdit* databaseEdit;
    QLabel* userLabel;
    QLineEdit* userEdit;
    QLabel* passwordLabel;
    QLineEdit* passwordEdit;
    QLabel* statusTitle;
    QLabel* connectionStatus;
    QPushButton* testButton;
    // Button strip, and the busy strip that lies over it during the network search
    QFrame* buttonPanel;
    QPushButton* backButton;
    QPushButton* proceedButton;
    QPushButton* closeButton;
    QFrame* searchPanel;
    QLabel* searchMessage;

    // The form's own database connection, used only for its connection checks; it stays open after
    // a check until the next one or until the form is destroyed.
    DatabaseConnection CheckingConnection{QStringLiteral("ConnectionSettingsForm.checkingConnection")};

    // The choice that was saved, once the form has saved one.
    const std::optional<ConnectionChoice>& SavedChoice() const { return m_savedChoice; }

public slots:
    void ChooseInitialComputerKind();
    void onComputerKindChosen();
    void onProceedClicked();
    void onBackClicked();
    void onCloseClicked();
    void onTestClicked();
    void onServerEdited();
    void onDatabaseEdited();
    void onUserEdited();
    void onPasswordEdited();
    void onMainComputerFocusIn();
    void onMainComputerFocusOut();
    void SearchNetworkComputers();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void BuildTypeChoice();
    void BuildHostName();
    void BuildManualDetails();
    void BuildButtons();

    void SetCaptionFromType();
    void SaveSettings();
    void FillComputerNames();
    // Connects CheckingConnection anew with the four values; the error's text on failure.
    std::optional<QString> Connect(const QString& server, const QString& database, const QString& user,
                                   const QString& password);
    // The choice as the controls show it.
    ConnectionChoice CurrentChoice() const;
    // Names a value the database driver cannot carry (under `title`) and returns true; false when all
    // four can be sent.
    bool RefuseUncarriable(const QString& title, const ConnectionValues& values);
    void Notify(const QString& title, const QString& line1, const QString& line2);
    void Notify(const SettingsNotice& notice);
    void SetMainComputerBackground(const QColor& colour);

    // Every handler runs through it; a close during the search or a message waits for the handler.
    HandlerGuard* m_handlers;
    std::optional<ConnectionChoice> m_savedChoice;
};

// The process-wide reference to the one connection settings form; empty while none exists.
extern QPointer<ConnectionSettingsForm> TheConnectionSettingsForm;
