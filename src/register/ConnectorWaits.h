#pragma once

#include "base/EventWait.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The waits of a pairing action for the connector program's reactions. Each checks every 50 ms
// while the windows stay responsive, and end when the reaction is found, when the time-out timer
// fires, or when Cancel() is called (the window is closing). A reaction found when the timer fires
// still counts as success.
//
// Each pairing action has one time-out budget, the time-out timer's period (60 s), shared by its waits:
// the answer wait starts it afresh, also when an earlier action's period is still running, and the
// waits for the command that follows use what is left of it.
class ConnectorWaits : public QObject {
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 50;
    static constexpr int TimeOutMs = 60000;

    explicit ConnectorWaits(QObject* parent = nullptr);

    // The one-shot time-out timer; fires once per start and then stays stopped.
    QTimer& TimeOutTimer() { return m_timeOutTimer; }

    // Waits until the answer file at `answerPath` is a complete answer (see AnswerReadiness): its first
    // line ends with a line break and its size has not changed since the look before. A file still being
    // written, locked, unreadable or not a regular file is looked at again in the next pass. Starts the
    // pairing action's budget.
    WaitEnd WaitForAnswer(const QString& answerPath);

    // Waits until the command file at `commandPath` is gone, within the rest of the budget that the
    // answer wait of the same pairing action started (when that budget has run out already, one last
    // look decides).
    WaitEnd WaitForConsumption(const QString& commandPath);

    // Waits until the answer file at `answerPath` that the connector wrote to a command it has taken up
    // is complete, as WaitForAnswer does, within the rest of the same budget. Ends at once when there
    // is no answer file at all: the connector answered nothing.
    WaitEnd WaitForCommandAnswer(const QString& answerPath);

    // Ends the wait in progress, if any, as closed.
    void Cancel();

signals:
    void cancelled();

private:
    WaitEnd Wait(std::function<bool()> reacted);

    QTimer m_timeOutTimer;
};
