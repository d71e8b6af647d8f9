#pragma once

#include <QDialog>
#include <QPointer>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The add-register dialog: takes a fiscal serial number and appends it to the register list.
class TSeriNoForm : public QDialog {
    Q_OBJECT
public:
    explicit TSeriNoForm(QWidget* parent = nullptr);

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
};

// The process-wide reference to the open add-register dialog; empty while none exists.
extern QPointer<TSeriNoForm> SeriNoForm;
