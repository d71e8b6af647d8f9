/*
 * Implements the nested-loop wait and a one-shot watcher for a first event. Every ending goes
 * through End, which keeps the first end, stops both timers, quits the loop and calls the end
 * action. The poll timer checks the condition, the single-shot timer gives the time-out, and Run
 * starts only the timers that were set up. The watcher is a child of the watched object and runs
 * its action once, after the first matching event or after the fallback.
 */
#include "base/EventWait.h"

#include <QEvent>
#include <QPointer>

EventWait::EventWait()
{
    m_poll.setTimerType(Qt::PreciseTimer);
    m_timeout.setSingleShot(true);
    // Both connections use the loop as their context, so they go away together with the wait.
    QObject::connect(&m_poll, &QTimer::timeout, &m_loop, [this] {
        if (m_condition && m_condition())
            End(WaitEnd::Done);
    });
    QObject::connect(&m_timeout, &QTimer::timeout, &m_loop, [this] { End(WaitEnd::TimedOut); });
}

EventWait::~EventWait() = default;

void EventWait::EndOnTimeOut(const QTimer& timer)
{
    EndOn(&timer, &QTimer::timeout, WaitEnd::TimedOut);
}

void EventWait::EndAfter(std::chrono::milliseconds timeout)
{
    m_timeout.setInterval(timeout);
}

void EventWait::DoneWhen(std::function<bool()> condition, std::chrono::milliseconds interval)
{
    m_condition = std::move(condition);
    m_poll.setInterval(interval);
}

void EventWait::End(WaitEnd end)
{
    if (m_end)
        return;
    // A time-out becomes Done when the condition already holds at that moment.
    if (end == WaitEnd::TimedOut && m_condition && m_condition())
        end = WaitEnd::Done;
    m_end = end;
    m_poll.stop();
    m_timeout.stop();
    m_loop.quit();
    // The end action runs after the loop has been told to quit, but before exec() returns to
    // Run().
    if (m_onEnd)
        m_onEnd(end);
}

WaitEnd EventWait::Run()
{
    // An end recorded before Run() is returned without entering the loop.
    if (m_end)
        return *m_end;
    if (m_condition)
        m_poll.start();
    // The interval is still zero when EndAfter was never called, and then no time-out runs.
    if (m_timeout.interval() > 0)
        m_timeout.start();
    m_loop.exec();
    // The loop also returns when the application is told to end; the wait then ends with it.
    if (!m_end)
        End(WaitEnd::Closed);
    return *m_end;
}

namespace {

class FirstEventWatcher : public QObject {
public:
    // Being a child of the watched object, the watcher is deleted along with it, so the action
    // cannot run afterwards.
    FirstEventWatcher(QObject* watched, int type, std::chrono::milliseconds fallback, std::function<void()> action)
        : QObject(watched), m_watched(watched), m_type(type), m_action(std::move(action))
    {
        watched->installEventFilter(this);
        m_fallback.setSingleShot(true);
        connect(&m_fallback, &QTimer::timeout, this, [this] { Fire(); });
        m_fallback.start(fallback);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == m_type)
            // After the event itself has been handled: the frame is on the screen first.
            QTimer::singleShot(0, this, [this] { Fire(); });
        // Returning false lets the event reach the watched object as usual.
        return false;
    }

private:
    void Fire()
    {
        // Both the queued call and the fallback can reach this point; only the first of them acts.
        if (m_fired)
            return;
        m_fired = true;
        m_watched->removeEventFilter(this);
        m_fallback.stop();
        // The action is moved out before deleteLater(), which takes effect only later in the event
        // loop, so running the action here is still valid.
        const std::function<void()> action = std::move(m_action);
        deleteLater();
        action();
    }

    QObject* m_watched;
    int m_type;
    std::function<void()> m_action;
    QTimer m_fallback;
    bool m_fired = false;
};

} // namespace

void RunOnFirstEvent(QObject* watched, int type, std::chrono::milliseconds fallback, std::function<void()> action)
{
    new FirstEventWatcher(watched, type, fallback, std::move(action));
}
