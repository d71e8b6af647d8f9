#pragma once

#include "app/ConnectionSettingsPolicy.h"
#include "app/Startup.h"
#include "ui/ModalForm.h"

class HandlerGuard;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RunContext;

// The connection settings form: the user picks how this workstation reaches the pharmacy database
// (main computer, terminal or manual set-up); the form checks that the database can be reached that
// way and only then stores the connection settings. What is checked and stored, and when, is its
// policy's (ConnectionSettingsPolicy); the form shows it and searches the network for main computers.
class ConnectionSettingsForm : public ModalForm {
    Q_OBJECT
public:
    // The settings stored for `runContext` (which must outlive the form) fill its fields.
    explicit ConnectionSettingsForm(const RunContext& runContext, QWidget* parent = nullptr);

    // Shows the form modally and returns whether new settings were stored.
    SettingsFormResult Run();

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

public slots:
    void onComputerKindChosen();
    void onProceedClicked();
    void onBackClicked();
    void onCloseClicked();
    void onTestClicked();
    void onManualValueEdited();
    void onMainComputerFocusIn();
    void onMainComputerFocusOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void BuildTypeChoice();
    void BuildHostName();
    void BuildManualDetails();
    void BuildButtons();

    void ShowInitialChoice();
    void ShowAction();
    void ShowStatus();
    void ShowDetails();
    void AskForMainComputer();
    void Save();
    void SearchNetworkComputers();
    void FillComputerNames();
    ConnectionValues TypedValues() const;
    void SetMainComputerBackground(const QColor& colour);

    ConnectionSettingsPolicy m_policy;
    SettingsFormResult m_result = SettingsFormResult::GivenUp;
    // Every handler runs through it; a close during the search or a message waits for the handler.
    HandlerGuard* m_handlers;
    std::optional<ConnectionChoice> m_savedChoice;
};
