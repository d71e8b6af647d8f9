#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class HandlerGuard;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class RegisterList;

// The add-register dialog: takes a fiscal serial number and appends it to the register list.
class AddRegisterDialog : public QDialog {
    Q_OBJECT
public:
    // `added` runs after a new register has been written, before the dialog closes.
    AddRegisterDialog(RegisterList& registers, std::function<void()> added, QWidget* parent = nullptr);

    QLabel* serialLabel;
    QLineEdit* serialEdit;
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
    void ShowNotice(const QString& line1, const QString& line2);

    RegisterList& m_registers;
    std::function<void()> m_added;
    HandlerGuard* m_handlers;
};

// The process-wide reference to the open add-register dialog; empty while none exists.
extern QPointer<AddRegisterDialog> TheAddRegisterDialog;
