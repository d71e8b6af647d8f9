#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;
class QKeyEvent;

// The message dialog: a title, two centred lines and either "Evet"/"Hayır" (kind 1) or "Tamam"
// (kind 2). Shown without being modal; destroys itself when closed.
class TMesajForm : public QDialog {
    Q_OBJECT
public:
    explicit TMesajForm(QWidget* parent = nullptr);

    // Sets caption, lines and buttons for a call of ShowMessageDialog.
    void Prepare(const QString& title, const QString& line1, const QString& line2, quint8 kind);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* EvetBtn;
    QPushButton* HayirBtn;
    QPushButton* TamamBtn;
    QLabel* MenuBar;
    QTimer* Timer1;

public slots:
    void EvetBtnClick();
    void HayirBtnClick();
    void TamamBtnClick();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool FormKeyDown(QKeyEvent* event);
    void ShowHint();
    bool m_hintWritten = false;
};

// The process-wide reference to the one open message dialog; empty while none exists.
extern QPointer<TMesajForm> MesajForm;

// Makes the run context's ShowMessageDialog use this dialog.
void InstallMessageDialog();
