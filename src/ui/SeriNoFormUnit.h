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
class TSeriNoForm : public QDialog {
    Q_OBJECT
public:
    // `added` runs after a new register has been written, before the dialog closes.
    TSeriNoForm(RegisterList& registers, std::function<void()> added, QWidget* parent = nullptr);

    static constexpr int SerialMaxLength = 14;

    QLabel* Label1;
    QLineEdit* EditSeriNo;
    QPushButton* TamamBtn;
    QPushButton* VazgecBtn;
    QLabel* MenuBar;

public slots:
    void TamamBtnClick();
    void VazgecBtnClick();

protected:
    bool event(QEvent* event) override;

private:
    void FormActivate();
    bool FormKeyDown(QKeyEvent* event);
    void ShowNotice(const QString& line1, const QString& line2);

    RegisterList& m_registers;
    std::function<void()> m_added;
    HandlerGuard* m_handlers;
};

// The process-wide reference to the open add-register dialog; empty while none exists.
extern QPointer<TSeriNoForm> SeriNoForm;
