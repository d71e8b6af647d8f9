#include "support/Wait.h"

#include "app/ShowAndWait.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout.count())
            return false;
        ProcessPendingEvents();
        QThread::msleep(5);
    }
    return true;
}

void WhenIdle(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}
