#include "register/ConnectorWaits.h"

#include "register/AnswerFile.h"

#include <QFileInfo>

ConnectorWaits::ConnectorWaits(QObject* parent) : QObject(parent), m_timer1(this)
{
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(TimeOutMs);
}

WaitEnd ConnectorWaits::WaitForAnswer(const QString& answerPath)
{
    m_timer1.start(); // a full period, whatever an earlier action left running
    AnswerReadiness answer(answerPath);
    return Wait([&answer] { return answer.Poll(); });
}

WaitEnd ConnectorWaits::WaitForConsumption(const QString& commandPath)
{
    const auto consumed = [commandPath] {
        return !QFileInfo::exists(commandPath);
    };
    // Timer1 runs on from the answer wait; it has stopped only when it fired as the answer came.
    if (!m_timer1.isActive())
        return consumed() ? WaitEnd::Done : WaitEnd::TimedOut;
    return Wait(consumed);
}

WaitEnd ConnectorWaits::WaitForCommandAnswer(const QString& answerPath)
{
    AnswerReadiness answer(answerPath);
    const auto answered = [&answer] {
        return answer.Poll() || answer.Missing();
    };
    // Timer1 runs on from the answer wait; it has stopped only when it fired meanwhile.
    if (!m_timer1.isActive())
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
    wait.EndOnTimeOut(m_timer1);
    wait.EndOn(this, &ConnectorWaits::cancelled, WaitEnd::Closed);
    return wait.Run();
}
