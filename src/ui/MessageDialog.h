#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;
class QKeyEvent;

// The message dialog: a title, two centred lines and either "Evet"/"Hayır" (kind 1) or "Tamam"
// (kind 2). Shown without being modal; destroys itself when closed.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* parent = nullptr);

    // Sets caption, lines and buttons for a call of ShowMessageDialog.
    void Prepare(const QString& title, const QString& line1, const QString& line2, quint8 kind);

    QLabel* warningIcon;
    QLabel* firstLine;
    QLabel* secondLine;
    QPushButton* yesButton;
    QPushButton* noButton;
    QPushButton* okButton;
    QLabel* hintStrip;
    QTimer* hintTimer;

public slots:
    void onYesClicked();
    void onNoClicked();
    void onOkClicked();
    void onHintTimer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool HandleKey(QKeyEvent* event);
    void ShowHint();
    bool m_hintWritten = false;
};

// The process-wide reference to the one open message dialog; empty while none exists.
extern QPointer<MessageDialog> TheMessageDialog;

// Makes the run context's ShowMessageDialog use this dialog.
void InstallMessageDialog();
