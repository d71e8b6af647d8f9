#pragma once

#include "register/ConnectorWaits.h"

#include <QObject>
#include <QString>
#include <functional>

// How one pairing action ended.
enum class PairingResult {
    Paired,                 // paired, and the register's departments are in IncenicoKSM
    PairingRefused,         // the connector answered that pairing failed
    DepartmentsRefused,     // the connector answered that the department download failed
    TimedOut,               // no (readable) pairing answer within the time-out
    ProgramMissing,         // there is no connector program in the folder
    CommandNotWritten,      // the department command could not be stored
    DepartmentsNotReceived, // the department command was not taken up, or not answered, in time
    Cancelled,              // the window was closed during a wait
};

// The pairing action of "Eşleştirmeyi Başlat": has the connector program KestroCon.exe pair with the
// register whose address GMP.XML holds, then sends it the department command and waits until it has
// taken it up and its answer is complete. The wizard sends nothing to the register itself; it judges
// the outcome from the first line of the connector's answer file KestroOk, each of which goes to the
// diagnostic log.
class PairingAction : public QObject {
    Q_OBJECT
public:
    using Log = std::function<void(const QString& line)>;

    explicit PairingAction(Log log, QObject* parent = nullptr);

    // The waits' one-shot time-out timer (60 s).
    QTimer& TimeOutTimer() { return m_waits.TimeOutTimer(); }

    // Runs the action with the connector program and the exchange files in `connectorFolder`.
    PairingResult Run(const QString& connectorFolder);

    // Ends a running action at its current wait, with the result Cancelled.
    void Cancel() { m_waits.Cancel(); }

private:
    // The answer file's lines with the first one logged; nothing when it cannot be read.
    std::optional<QStringList> TakeAnswer(const QString& path);

    Log m_log;
    ConnectorWaits m_waits;
};
