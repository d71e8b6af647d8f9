#pragma once

#include <QPointer>
#include <QWidget>

class HandlerGuard;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The administrator login: a user name and a password checked against the pharmacy database's
// administrators before the wizard may open. Sets the run state to 0 on success.
class LoginForm : public QWidget {
    Q_OBJECT
public:
    explicit LoginForm(QWidget* parent = nullptr);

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
    void closeEvent(QCloseEvent* event) override;

private:
    void onActivated();
    bool HandleKey(QKeyEvent* event);
    void ShowFailure();

    HandlerGuard* m_handlers;
};

// The process-wide reference to the open login form; empty while none exists.
extern QPointer<LoginForm> TheLoginForm;
