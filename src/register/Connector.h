#pragma once

#include <QString>
#include <QStringList>

// The connector program KestroCon.exe as the wizard sees it: stopped and started by its name, answering
// in the text file KestroOk of its folder.

// Terminates every running copy of the connector program. Returns whether the last termination
// attempted succeeded (nobody needs the result).
bool KillConnector();

// Starts the connector program at `programPath` for pairing: the path and the single argument "2", no
// working folder, window shown normally, not waited for. Returns whether it could be started (the
// pairing action ignores this: a program that did not start simply never answers).
bool StartConnectorForPairing(const QString& programPath);

// The answer file as code-page-1254 text lines, split at CR LF, CR or LF; a line break at the end
// does not start another line. Always at least one line: the first is empty when the file is empty.
// Only a regular file is read, and only its start (see LookAtAnswerFile). Throws std::runtime_error
// when the file is missing, is not a regular file or cannot be read.
QStringList ReadAnswerLines(const QString& path);
