#include "base/DiagnosticLogFile.h"

#include "platform/regular_file.h"

#include <QDir>
#include <utility>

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
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + platform::TextLineEnd;
    // Only a regular file of its own name, never through a link or into a pipe: the report folder of
    // a shared installation may be writable by every user.
    platform::AppendToRegularFile(FileFor(QDate::currentDate()).toStdString(),
                                  "\xEF\xBB\xBF", // so that Windows editors read the Turkish letters right
                                  text.toStdString());
}
