#include "support/Wait.h"

#include "base/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Deletions that windows closed by the test itself asked for are carried out only at the
        // level of the caller, not inside a nested loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition())
            return true;
        if (clock.elapsed() > timeout.count())
            return false;
        EventWait slice;
        slice.DoneWhen(condition, std::chrono::milliseconds(5));
        slice.EndAfter(std::chrono::milliseconds(20));
        slice.Run();
    }
}

void ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Outside a running event loop, deleteLater() would wait for a loop that never comes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WhenIdle(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

void OnUserInterfaceThread(const std::function<void()>& action)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        action();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::BlockingQueuedConnection);
}
