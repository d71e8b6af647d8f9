#include "base/DiagnosticLogFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <utility>

DiagnosticLogFile::DiagnosticLogFile(SecretTexts secrets) : m_secrets(std::move(secrets)) {}

void DiagnosticLogFile::SetFolder(const QString& folder)
{
    m_folder = folder;
    QDir().mkpath(folder); // the report folder normally exists already; a failure shows when writing
    const QStringList pending = std::exchange(m_pending, {});
    Write(pending);
}

void DiagnosticLogFile::Append(const QString& line)
{
    if (!m_folder.isEmpty()) {
        Write({line});
        return;
    }
    m_pending.append(line);
    if (m_pending.size() > MaxPendingLines)
        m_pending.removeFirst();
}

QString DiagnosticLogFile::FileFor(const QDate& day) const
{
    if (m_folder.isEmpty())
        return {};
    return QDir(m_folder).filePath(QStringLiteral("Ravendo2-%1.log").arg(day.toString(QStringLiteral("yyyy-MM-dd"))));
}

void DiagnosticLogFile::Write(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    QFile file(FileFor(QDate::currentDate()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QByteArray text;
    if (file.size() == 0)
        text = QByteArrayLiteral("\xEF\xBB\xBF"); // so that Windows editors read the Turkish letters right
    for (const QString& line : lines)
        text += Masked(line).toUtf8() + '\n';
    file.write(text);
}

QString DiagnosticLogFile::Masked(QString line) const
{
    if (!m_secrets)
        return line;
    for (const QString& secret : m_secrets()) {
        if (secret.isEmpty())
            continue;
        // Only where it stands on its own: a short password must not cut into a serial number or a
        // name that happens to contain it.
        const QRegularExpression standalone(
            QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])").arg(QRegularExpression::escape(secret)));
        line.replace(standalone, QStringLiteral("****"));
    }
    return line;
}
