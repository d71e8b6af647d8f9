#include "register/ConnectorWaits.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

ConnectorWaits::ConnectorWaits(QObject* parent) : QObject(parent)
{
    Timer1.setSingleShot(true);
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(m_period);
    connect(&Timer1, &QTimer::timeout, this, &ConnectorWaits::Timer1Timer);
}

void ConnectorWaits::Timer1Timer()
{
    Timer1.stop();
    WaitState = 2;
}

void ConnectorWaits::SetTimeoutForTesting(std::chrono::milliseconds period)
{
    m_period = static_cast<int>(period.count());
    Timer1.setInterval(m_period);
}

template <typename Check>
quint8 ConnectorWaits::Poll(Check reacted)
{
    while (WaitState == 0) {
        QThread::msleep(PollIntervalMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (reacted())
            WaitState = 1;
    }
    return WaitState;
}

quint8 ConnectorWaits::WaitForAnswer(const QString& answerPath)
{
    WaitState = 0;
    m_budget.setRemainingTime(m_period);
    Timer1.start(m_period); // a new budget, whatever an earlier action left running
    return Poll([&answerPath] { return AnswerFileReadable(answerPath); });
}

quint8 ConnectorWaits::WaitForConsumption(const QString& commandPath)
{
    WaitState = 0;
    if (!Timer1.isActive()) {
        // Only after a time-out that came in the same pass as the answer (or without an answer wait):
        // what is left of the budget, which may be nothing.
        const qint64 left = m_budget.isForever() ? m_period : std::max<qint64>(0, m_budget.remainingTime());
        Timer1.start(static_cast<int>(left));
    }
    return Poll([&commandPath] { return !QFileInfo::exists(commandPath); });
}

bool AnswerFileReadable(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.readAll();
    return file.error() == QFileDevice::NoError;
}
