#pragma once

#include <QWidget>

class QCloseEvent;

// A top-level form that its caller shows modally: ShowAndWait() shows it, blocks every other window of
// the program, and returns once the form has closed, from a nested event loop owned by the caller.
// The form is a local object of the caller; closing it only hides it.
class ModalForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void closed();

protected:
    void ShowAndWait();
    void closeEvent(QCloseEvent* event) override;
};
