#include "app/ShowAndWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

void ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Outside a running event loop, deleteLater() would wait for a loop that never comes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WaitWhileAlive(const QPointer<QObject>& object)
{
    while (!object.isNull()) {
        ProcessPendingEvents();
        if (object.isNull())
            break;
        QThread::msleep(10);
    }
}

void ShowAndWait(QWidget* form)
{
    const QPointer<QObject> guard(form);
    form->show();
    form->raise();
    form->activateWindow();
    WaitWhileAlive(guard);
}
