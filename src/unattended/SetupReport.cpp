/*
 * Sends each step's line to the console and, with its time, to the log file, while Log and
 * LogStamped write to the log alone. Problem and Fail compose a step line from an answer-file
 * problem or from an exit code.
 */
#include "unattended/SetupReport.h"

#include "base/DiagnosticLog.h"
#include "platform/console_session.h"

SetupReport::SetupReport(platform::ConsoleSession& console) : m_console(console) {}

void SetupReport::SetLogFolder(const QString& reportFolder)
{
    m_logFile.SetFolder(reportFolder);
}

void SetupReport::Step(const QString& line)
{
    m_console.WriteLine(line.toStdString());
    Log(line);
}

void SetupReport::Log(const QString& line)
{
    LogStamped(TimeStampedLine(line));
}

void SetupReport::LogStamped(const QString& line)
{
    m_logFile.Append(line);
}

void SetupReport::Problem(const QString& file, const AnswerProblem& problem)
{
    const QString place = problem.line > 0 ? QStringLiteral("%1:%2").arg(file, QString::number(problem.line)) : file;
    Step(QStringLiteral("%1: %2").arg(place, problem.text));
}

int SetupReport::Fail(SetupExit exit, const QString& cause)
{
    Step(QStringLiteral("HATA (çıkış kodu %1): %2").arg(QString::number(ExitCode(exit)), cause));
    return ExitCode(exit);
}
