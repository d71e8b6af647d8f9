#include "register/ConnectorWaits.h"

#include "register/AnswerFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace {

// Polls until the wait flag leaves 0. With no budget left, the first pass that finds no reaction
// ends the wait as timed out.
template <typename Check>
quint8 Poll(quint8& waitState, bool budgetLeft, Check reacted)
{
    while (waitState == 0) {
        QThread::msleep(ConnectorPollIntervalMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!budgetLeft && waitState == 0)
            waitState = 2;
        if (reacted())
            waitState = 1;
    }
    return waitState;
}

} // namespace

quint8 WaitForAnswer(quint8& waitState, QTimer& timer1, const QString& answerPath)
{
    waitState = 0;
    timer1.start(); // a full period, whatever an earlier action left running
    AnswerReadiness answer(answerPath);
    return Poll(waitState, true, [&answer] { return answer.Poll(); });
}

quint8 WaitForConsumption(quint8& waitState, QTimer& timer1, const QString& commandPath)
{
    waitState = 0;
    // Timer1 keeps running from the answer wait; it is only stopped when it fired in the pass that
    // found the answer, and then the budget is spent.
    return Poll(waitState, timer1.isActive(), [&commandPath] { return !QFileInfo::exists(commandPath); });
}
