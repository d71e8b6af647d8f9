#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

class QEvent;

// How a wait ended.
enum class WaitEnd {
    Done,     // the awaited event happened
    TimedOut, // the time allowed ran out first
    Closed,   // the window the wait belongs to was closed, or the program is ending
};

// The one way the program waits on the user-interface thread: a nested event loop, so every window
// stays responsive, that runs until the awaited event, a time-out or the closing of a window ends it,
// and says which. The thread never sleeps. Set up what ends the wait, then Run() it once.
class EventWait {
public:
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Ends the wait with `end` when `sender` emits `signal`.
    template <typename Sender, typename Signal>
    void EndOn(const Sender* sender, Signal signal, WaitEnd end)
    {
        QObject::connect(sender, signal, &m_loop, [this, end] { End(end); });
    }

    // Ends the wait as timed out when `timer` fires. The timer belongs to the caller, so that several
    // waits can share one period.
    void EndOnTimeOut(const QTimer& timer);

    // Ends the wait as timed out `timeout` after Run() starts.
    void EndAfter(std::chrono::milliseconds timeout);

    // Checks `condition` every `interval` while the wait runs; the wait is done once it holds. It is
    // checked once more when a time-out comes, so an event that arrived at the last moment still counts.
    void DoneWhen(std::function<bool()> condition, std::chrono::milliseconds interval);

    // Ends the wait with `end`; the first end wins. Also before Run(): Run() then returns at once.
    void End(WaitEnd end);

    // Runs `action` with the end as soon as the wait ends, before Run() returns: for work that must
    // not wait until the nested event loop has unwound (telling a background job to stop).
    void OnEnd(std::function<void(WaitEnd)> action) { m_onEnd = std::move(action); }

    // Runs the nested event loop until the wait ends. Returns how it ended.
    WaitEnd Run();

private:
    QEventLoop m_loop;
    QTimer m_poll;
    QTimer m_timeout;
    std::function<bool()> m_condition;
    std::function<void(WaitEnd)> m_onEnd;
    std::optional<WaitEnd> m_end;
};

// Runs `action` once, from the event loop, when `watched` receives its first event of `type` (for
// example its first paint), or `fallback` after now if that event does not come; never once `watched`
// is gone. For work that may follow a frame after its window appears.
void RunOnFirstEvent(QObject* watched, int type, std::chrono::milliseconds fallback, std::function<void()> action);
