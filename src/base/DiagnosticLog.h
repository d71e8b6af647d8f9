#pragma once

#include <QObject>
#include <QStringList>

// The diagnostic log of the wizard: the lines that the vendor-library binding and the pairing action
// write, in order. It is never shown to the user.
class DiagnosticLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void Append(const QString& line)
    {
        m_lines.append(line);
        emit lineAdded(line);
    }
    const QStringList& Lines() const { return m_lines; }

signals:
    void lineAdded(const QString& line);

private:
    QStringList m_lines;
};

// `message` as a line of the log: "<time> : <message>", the time of day in the user's long time format.
QString TimeStampedLine(const QString& message);

// `format` (a Qt time format) without its time-zone part: the log shows the time of day only.
QString TimeFormatWithoutZone(const QString& format);
