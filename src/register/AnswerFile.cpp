/*
 * Reads the start of an answer file, up to AnswerReadLimit bytes, and splits it into lines decoded
 * from code page 1254. Every outcome other than a successful read is reported with a problem text.
 * AnswerReadiness polls the file and reports it ready once two polls see the same size and either
 * the first line has ended or the size has held for the settle time. RemoveEarlierAnswer clears
 * the path and throws when something still stands there.
 */
#include "register/AnswerFile.h"

#include "base/Cp1254.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// The index of the first CR or LF, or -1 when the bytes hold no line break.
qsizetype FirstLineBreak(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes.at(i) == '\r' || bytes.at(i) == '\n')
            return i;
    return -1;
}

qsizetype LastLineBreak(const QByteArray& bytes)
{
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        if (bytes.at(i) == '\r' || bytes.at(i) == '\n')
            return i;
    return -1;
}

AnswerLook::Status StatusOf(platform::FileStartStatus status)
{
    switch (status) {
    case platform::FileStartStatus::Read:
        return AnswerLook::Status::Read;
    case platform::FileStartStatus::Missing:
        return AnswerLook::Status::Missing;
    case platform::FileStartStatus::NotRegular:
        return AnswerLook::Status::NotRegular;
    case platform::FileStartStatus::Failed:
        break;
    }
    // Failed, and any value the switch does not name, come out as Failed.
    return AnswerLook::Status::Failed;
}

QString ProblemOf(const platform::FileStart& start)
{
    switch (start.status) {
    case platform::FileStartStatus::Read:
        return {};
    case platform::FileStartStatus::Missing:
        return QStringLiteral("dosya yok");
    case platform::FileStartStatus::NotRegular:
        return QStringLiteral("düzenli bir dosya değil");
    case platform::FileStartStatus::Failed:
        break;
    }
    return QString::fromStdString(start.error);
}

// Whether anything stands at `path`, a link to nothing included.
bool PathTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymbolicLink();
}

} // namespace

AnswerLook LookAtAnswerFile(const QString& path)
{
    const platform::FileStart start =
        platform::ReadFileStart(path.toStdString(), static_cast<std::size_t>(AnswerReadLimit));
    AnswerLook look;
    look.status = StatusOf(start.status);
    look.problem = ProblemOf(start);
    if (look.status != AnswerLook::Status::Read) {
        // A failed look still carries one empty line, so callers can always read the first line.
        look.lines = QStringList{QString()};
        return look;
    }
    look.size = static_cast<qint64>(start.size);
    QByteArray bytes = QByteArray::fromStdString(start.bytes);
    look.firstLineComplete = FirstLineBreak(bytes) >= 0;
    // With a 4096-byte limit, a 5000-byte file and a last break at 4000, the first 4001 bytes are
    // kept. With no break at all, the cut text stays whole.
    if (static_cast<std::uint64_t>(bytes.size()) < start.size) {
        // The limit cut the text: a line it cut off would look like a whole, different line.
        if (const qsizetype lastBreak = LastLineBreak(bytes); lastBreak >= 0)
            bytes.truncate(lastBreak + 1);
    }
    look.lines = SplitCp1254Lines(bytes);
    return look;
}

AnswerReadiness::AnswerReadiness(QString path, std::chrono::milliseconds settle)
    : m_path(std::move(path)), m_settle(settle)
{
    // The first poll records the size, so the next poll has something to compare against.
    Poll();
}

bool AnswerReadiness::Poll()
{
    const AnswerLook look = LookAtAnswerFile(m_path);
    m_missing = look.status == AnswerLook::Status::Missing;
    // Any state other than Read counts as size -1, so going from missing to unreadable is not seen
    // as a change.
    const qint64 size = look.status == AnswerLook::Status::Read ? look.size : qint64(-1);
    // Any change of size restarts the settle timer and reports not ready, so readiness always
    // needs two polls in a row with the same size.
    if (size != m_lastSize) {
        m_lastSize = size;
        m_sizeSince.start();
        return false;
    }
    if (size < 0)
        return false;
    return look.firstLineComplete || m_sizeSince.elapsed() >= m_settle.count();
}

bool AnswerLineHolds(const QString& line, const QString& text)
{
    // The second form also matches a line in which the UTF-8 bytes of the text were decoded as
    // code page 1254.
    return line.contains(text) || line.contains(cp1254::Decode(text.toUtf8()));
}

void RemoveEarlierAnswer(const QString& path)
{
    if (!PathTaken(path))
        return;
    QFile file(path);
    // If the file is gone even though the removal failed, that also counts as done.
    if (file.remove() || !PathTaken(path)) // the connector program may have deleted it meanwhile
        return;
    const QString reason = QFileInfo(path).isDir() ? QStringLiteral("bu adda bir klasör var") : file.errorString();
    throw std::runtime_error(QStringLiteral("Önceki cevap dosyası silinemedi: %1 (%2)")
                                 .arg(QDir::toNativeSeparators(path), reason)
                                 .toStdString());
}
