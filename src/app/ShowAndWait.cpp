/*
 * Shows a form without making it modal, then runs a nested event loop that ends when the form's
 * destroyed signal fires.
 */
#include "app/ShowAndWait.h"

#include "base/EventWait.h"

#include <QPointer>
#include <QWidget>

void WaitWhileAlive(QObject* object)
{
    const QPointer<QObject> alive(object);
    // A null object returns at once, without running a loop.
    if (alive.isNull())
        return;
    EventWait wait;
    wait.EndOn(object, &QObject::destroyed, WaitEnd::Done);
    wait.Run();
}

void ShowAndWait(QWidget* form)
{
    form->show();
    form->raise();
    form->activateWindow();
    WaitWhileAlive(form);
}
