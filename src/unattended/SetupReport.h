#pragma once

#include "base/DiagnosticLogFile.h"
#include "base/LogValue.h"
#include "unattended/SetupAnswers.h"
#include "unattended/SetupExit.h"

#include <QString>
#include <QStringList>

namespace platform {
class ConsoleSession;
}

// What a set-up without windows tells the person who started it: one Turkish line per step on the
// console, each also, with its time, in the day's log file of the report folder, where the
// diagnostic lines (the vendor library's binding, the connector's answers) go as well. Values from
// outside (the connector's answers) are cleaned before they are shown or logged, so that no password
// reaches the log file.
class SetupReport {
public:
    explicit SetupReport(platform::ConsoleSession& console);

    // From now on the lines also go to the day's log file in `reportFolder`, those so far included.
    void SetLogFolder(const QString& reportFolder);
    // Texts masked in the values cleaned from now on.
    void SetSecrets(const QStringList& secrets) { m_values.SetSecrets(secrets); }
    // A value from outside as it may be shown and logged: without control characters, secrets masked.
    QString Cleaned(const QString& value) const { return m_values.Cleaned(value); }

    // One step's line, on the console and in the log.
    void Step(const QString& line);
    // A line for the log alone; LogStamped for one that carries its time already.
    void Log(const QString& line);
    void LogStamped(const QString& line);
    // A problem of the answer file: "<file>:<line>: <text>" (without the line when it is 0).
    void Problem(const QString& file, const AnswerProblem& problem);
    // The last line of a failed set-up: its cause and its exit code. Returns the exit code.
    int Fail(SetupExit exit, const QString& cause);

private:
    platform::ConsoleSession& m_console;
    LogValueCleaner m_values;
    DiagnosticLogFile m_logFile;
};
