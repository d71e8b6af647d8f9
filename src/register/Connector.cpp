/*
 * Stops and starts the connector program through the platform layer, and turns a failed look at
 * its answer file into an exception.
 */
#include "register/Connector.h"

#include "platform/process.h"
#include "register/AnswerFile.h"
#include "register/ConnectorFiles.h"

#include <QDir>
#include <stdexcept>

bool KillConnector()
{
    return platform::KillProcessByName(connector_files::Program);
}

bool StartConnectorForPairing(const QString& programPath)
{
    return platform::StartProgram(programPath.toStdString(), "2");
}

QStringList ReadAnswerLines(const QString& path)
{
    const AnswerLook look = LookAtAnswerFile(path);
    // Every status other than Read (missing, not regular, failed) becomes one runtime_error whose
    // text carries the native path and the look's problem.
    if (look.status != AnswerLook::Status::Read)
        throw std::runtime_error(QStringLiteral("Cevap dosyası okunamadı: %1 (%2)")
                                     .arg(QDir::toNativeSeparators(path), look.problem)
                                     .toStdString());
    return look.lines;
}
