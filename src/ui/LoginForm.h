#pragma once

#include "app/Startup.h"
#include "ui/ModalForm.h"

class DatabaseConnection;
class HandlerGuard;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The administrator login: a user name and a password checked against the pharmacy database's
// administrators before the wizard may open. It stays open until a sign-in succeeds or the user gives up.
class LoginForm : public ModalForm {
    Q_OBJECT
public:
    // Checks the administrators on `connection`.
    explicit LoginForm(const DatabaseConnection& connection, QWidget* parent = nullptr);

    // Shows the form modally and returns how it ended.
    LoginResult Run();
    // The user name as typed at the successful sign-in; empty before one.
    const QString& SignedInUser() const { return m_signedInUser; }

    QWidget* header;
    QLabel* titleLabel;
    QLabel* instructionFirstLine;
    QLabel* instructionSecondLine;
    QLabel* logo;
    QLabel* lockIcon;
    QWidget* fieldsPanel;
    QLabel* userLabel;
    QLineEdit* userEdit;
    QLabel* passwordLabel;
    QLineEdit* passwordEdit;
    QWidget* buttonPanel;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QLabel* hintStrip;

public slots:
    void onOkClicked();
    void onCancelClicked();

protected:
    bool event(QEvent* event) override;

private:
    void onActivated();
    bool HandleKey(QKeyEvent* event);
    void ShowFailure();

    const DatabaseConnection& m_connection;
    HandlerGuard* m_handlers;
    LoginResult m_result = LoginResult::GivenUp;
    QString m_signedInUser;
};
