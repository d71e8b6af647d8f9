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
