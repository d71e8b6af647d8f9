/*
 * Runs one pairing through files in the connector folder: it checks for the program, restarts the
 * connector, waits for its answer, then writes the department command and waits for it to be taken
 * up and answered. Every wait goes through the single ConnectorWaits member, so Cancel ends
 * whichever wait is running. Any Closed or TimedOut end returns its own result at once. TakeAnswer
 * reads and logs each answer, and only its first line decides refusal.
 */
#include "register/PairingAction.h"

#include "register/AnswerFile.h"
#include "register/CommandFile.h"
#include "register/Connector.h"
#include "register/ConnectorFiles.h"

#include <QDir>
#include <QFile>
#include <exception>

namespace {

// Run checks the first answer line for these texts with AnswerLineHolds.
const QString PairingRefusedText = QStringLiteral("Eşleşme başarısız");
const QString DepartmentsRefusedText = QStringLiteral("alınamadı");

} // namespace

PairingAction::PairingAction(Log log, QObject* parent) : QObject(parent), m_log(std::move(log)), m_waits(this) {}

std::optional<QStringList> PairingAction::TakeAnswer(const QString& path)
{
    QStringList lines;
    try {
        lines = ReadAnswerLines(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    m_log(lines.first());
    return lines;
}

PairingResult PairingAction::Run(const QString& connectorFolder)
{
    const QDir folder(connectorFolder);
    const QString program = folder.filePath(QLatin1String(connector_files::Program));
    const QString answer = folder.filePath(QLatin1String(connector_files::Answer));
    const QString command = folder.filePath(QLatin1String(connector_files::Command));

    if (!QFile::exists(program))
        return PairingResult::ProgramMissing;
    // The old connector is stopped and its answer removed before the new start, so the first wait
    // can only end on an answer from this run.
    KillConnector();
    RemoveEarlierAnswer(answer);
    StartConnectorForPairing(program); // one that does not start simply never answers

    switch (m_waits.WaitForAnswer(answer)) {
    case WaitEnd::Closed:
        return PairingResult::Cancelled;
    case WaitEnd::TimedOut:
        return PairingResult::TimedOut;
    case WaitEnd::Done:
        break;
    }
    const std::optional<QStringList> pairing = TakeAnswer(answer);
    if (!pairing)
        return PairingResult::TimedOut;
    if (AnswerLineHolds(pairing->first(), PairingRefusedText))
        return PairingResult::PairingRefused;

    // Any earlier command file goes before the new one is written.
    QFile::remove(command);
    // The department answer must be the connector's new answer, never the pairing answer again.
    RemoveEarlierAnswer(answer);
    if (!command_file::WriteCommandFile(connectorFolder, command_file::DepartmentCommand()))
        return PairingResult::CommandNotWritten;

    switch (m_waits.WaitForConsumption(command)) {
    case WaitEnd::Closed:
        return PairingResult::Cancelled;
    case WaitEnd::TimedOut:
        return PairingResult::DepartmentsNotReceived;
    case WaitEnd::Done:
        break;
    }
    // A connector may take the command up before its answer is complete.
    switch (m_waits.WaitForCommandAnswer(answer)) {
    case WaitEnd::Closed:
        return PairingResult::Cancelled;
    case WaitEnd::TimedOut:
        return PairingResult::DepartmentsNotReceived;
    case WaitEnd::Done:
        break;
    }
    const std::optional<QStringList> departments = TakeAnswer(answer);
    if (!departments)
        return PairingResult::DepartmentsNotReceived;
    if (AnswerLineHolds(departments->first(), DepartmentsRefusedText))
        return PairingResult::DepartmentsRefused;
    return PairingResult::Paired;
}
