#pragma once

#include "app/ConnectionChoice.h"
#include "app/Message.h"
#include "unattended/SetupAnswers.h"

#include <QByteArray>
#include <QString>
#include <functional>

class RegisterList;
class DatabaseConnection;
struct RunObjects;

// The recording of "Ravendo2 --record-answers FILE": the answer file that repeats the set-up the wizard
// has just finished, read from what that set-up stored, not from the wizard's pages.

// The connection choice that stores `stored` again: "Ana Bilgisayar" or "Terminal Bilgisayar" when
// the database, user and password are the defaults those choices keep (and, for the main computer,
// the server is `computerName` and the program's folder `appFolder` may be one's), else
// "Manuel Ayarlama" with the stored values, without the password.
ConnectionChoice StoredConnectionChoice(const ConnectionSettings& stored, const QString& computerName,
                                        const QString& appFolder);

// What the finished set-up stored, as answers: the connection settings, the administrator who signed
// in, the connection choice for `appFolder`, the selected register of `registers` with its six departments by name (the
// rows `departments` reads), the address in GMP.XML of `connectorFolder`, the programs started. Throws
// std::runtime_error with a Turkish text when something the answer file needs is not there or cannot
// be named (two departments of the same name).
SetupAnswers FinishedSetUpAnswers(const ConnectionSettings& stored, const QString& computerName,
                                  const QString& appFolder, const QString& administrator, RegisterList& registers,
                                  const DatabaseConnection& departments, const QString& connectorFolder);

// Writes `text` to `file` whole or not at all. Throws std::runtime_error with a Turkish text.
void WriteAnswerFile(const QString& file, const QByteArray& text);

// Records the answer file of the set-up that `run` has just finished into `file`; `appFolder` is the
// program's folder. A failure goes to `showFailure` as a notice; returns whether the file was written.
bool RecordFinishedSetUp(const QString& file, RunObjects& run, const QString& appFolder,
                         const std::function<void(const Message&)>& showFailure = {});
