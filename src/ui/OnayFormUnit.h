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
class TOnayForm : public QWidget {
    Q_OBJECT
public:
    explicit TOnayForm(QWidget* parent = nullptr);

    QWidget* Panel8;
    QLabel* Label15;
    QLabel* lb_1;
    QLabel* lb_2;
    QLabel* Image1;
    QLabel* Image2;
    QWidget* Panel1;
    QLabel* Label38;
    QLineEdit* kullanici_edit;
    QLabel* Label1;
    QLineEdit* sifre_edit;
    QWidget* Panel2;
    QPushButton* TamamBtn;
    QPushButton* VazgecBtn;
    QLabel* MenuBar;

public slots:
    void TamamBtnClick();
    void VazgecBtnClick();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    bool FormKeyDown(QKeyEvent* event);
    void ShowFailure();

    HandlerGuard* m_handlers;
};

// The process-wide reference to the open login form; empty while none exists.
extern QPointer<TOnayForm> OnayForm;
