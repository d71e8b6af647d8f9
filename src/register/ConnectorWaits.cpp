#include "register/ConnectorWaits.h"

#include "register/AnswerFile.h"

#include <QFileInfo>

ConnectorWaits::ConnectorWaits(QObject* parent) : QObject(parent), m_timeOutTimer(this)
{
    m_timeOutTimer.setObjectName(QStringLiteral("timeOutTimer"));
    m_timeOutTimer.setSingleShot(true);
    m_timeOutTimer.setInterval(TimeOutMs);
}

WaitEnd ConnectorWaits::WaitForAnswer(const QString& answerPath)
{
    m_timeOutTimer.start(); // a full period, whatever an earlier action left running
    AnswerReadiness answer(answerPath);
    return Wait([&answer] { return answer.Poll(); });
}

WaitEnd ConnectorWaits::WaitForConsumption(const QString& commandPath)
{
    const auto consumed = [commandPath] {
        return !QFileInfo::exists(commandPath);
    };
    // The time-out timer runs on from the answer wait; it has stopped only when it fired as the answer came.
    if (!m_timeOutTimer.isActive())
        return consumed() ? WaitEnd::Done : WaitEnd::TimedOut;
    return Wait(consumed);
}

WaitEnd ConnectorWaits::WaitForCommandAnswer(const QString& answerPath)
{
    AnswerReadiness answer(answerPath);
    const auto answered = [&answer] {
        return answer.Poll() || answer.Missing();
    };
    // The time-out timer runs on from the answer wait; it has stopped only when it fired meanwhile.
    if (!m_timeOutTimer.isActive())
        return answered() ? WaitEnd::Done : WaitEnd::TimedOut;
    return Wait(answered);
}

void ConnectorWaits::Cancel()
{
    emit cancelled();
}

WaitEnd ConnectorWaits::Wait(std::function<bool()> reacted)
{
    EventWait wait;
    wait.DoneWhen(std::move(reacted), std::chrono::milliseconds(PollIntervalMs));
    wait.EndOnTimeOut(m_timeOutTimer);
    wait.EndOn(this, &ConnectorWaits::cancelled, WaitEnd::Closed);
    return wait.Run();
}
