#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

// The two waits of a pairing action for the connector program's reaction, with the wait flag and the
// one-shot time-out timer that they share. Both poll every 50 ms on the user-interface thread and
// process pending events in between, so the window stays responsive and Timer1 can fire.
//
// Each pairing action has one time-out budget of 60 s, shared by its two waits: the answer wait starts
// it afresh (also when an earlier action's period is still running), the consumption wait uses what
// is left of it.
class ConnectorWaits : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 60000;
    static constexpr int PollIntervalMs = 50;

    explicit ConnectorWaits(QObject* parent = nullptr);

    quint8 WaitState = 0; // 0 waiting, 1 answered or consumed, 2 timed out
    QTimer Timer1;        // one-shot, 60000 ms, disabled until a wait enables it

    // The time-out: disables Timer1 and sets WaitState to 2.
    void Timer1Timer();

    // Waits until the answer file at `answerPath` exists and can be read completely; a file that is
    // still locked or unreadable is tried again in the next pass. Starts the pairing action's budget.
    // Returns 1 answered or 2 timed out.
    quint8 WaitForAnswer(const QString& answerPath);

    // Waits until the command file at `commandPath` is gone, within the rest of the budget that the
    // answer wait started. Returns 1 consumed or 2 timed out.
    quint8 WaitForConsumption(const QString& commandPath);

    // For tests only: shortens the time-out period (60 s otherwise).
    void SetTimeoutForTesting(std::chrono::milliseconds period);

private:
    // Polls until WaitState leaves 0. The check comes after the event processing of the same pass, so
    // a reaction found in the pass in which Timer1 fired overwrites the 2 and counts as success.
    template <typename Check>
    quint8 Poll(Check reacted);

    int m_period = TimeoutMs;
    QDeadlineTimer m_budget{QDeadlineTimer::Forever}; // end of the current pairing action's budget
};

// Whether the file at `path` exists and can be read completely right now.
bool AnswerFileReadable(const QString& path);
