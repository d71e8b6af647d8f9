/*
 * Shows the form application-modal and runs a nested loop until an accepted close emits closed; an
 * ignored close keeps it waiting.
 */
#include "ui/ModalForm.h"

#include "base/EventWait.h"

#include <QCloseEvent>

void ModalForm::ShowAndWait()
{
    setWindowModality(Qt::ApplicationModal);
    EventWait wait;
    wait.EndOn(this, &ModalForm::closed, WaitEnd::Done);
    show();
    raise();
    activateWindow();
    wait.Run();
}

void ModalForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
