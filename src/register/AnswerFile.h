#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>

// The connector program's answer file KestroOk, read as the wizard reads it: only a regular file,
// opened without blocking (a pipe or a device in its place is never read), and only its start, so
// that a huge file cannot freeze the window or fill the memory.

// How much of the answer file is read. The answer is in its first line; a real one is a few lines.
inline constexpr qsizetype AnswerReadLimit = 64 * 1024;

// One look at the answer file.
struct AnswerLook {
    enum class Status { Read, Missing, NotRegular, Failed };
    Status status = Status::Missing;
    // Its code-page-1254 text as lines, split at CR LF, CR or LF, from the first AnswerReadLimit
    // bytes; a line the limit cuts off is left out unless it is the first. At least one line.
    QStringList lines;
    bool firstLineComplete = false; // the first line ends with a line break
    qint64 size = -1;               // the whole file's size
    QString problem;                // why it was not read, for a message
};

// Looks at the answer file at `path` once.
AnswerLook LookAtAnswerFile(const QString& path);

// Decides when the connector program's answer is there: the first line is complete and the file has
// kept its size between two looks, so that an answer still being written is never taken. An answer
// whose first line never gets a line break (an empty file, or a connector that writes none) counts
// once its size has held for `settle`: a writer pausing that long in the middle of its first line is
// far less likely than a connector that answers that way. A poll of the answer wait calls Poll() once
// per tick; the constructor takes the first look.
class AnswerReadiness {
public:
    static constexpr std::chrono::milliseconds DefaultSettle{2000};

    explicit AnswerReadiness(QString path, std::chrono::milliseconds settle = DefaultSettle);

    // Takes another look; true once the answer is complete and its size has not changed since the
    // look before, or its size has not changed for the settle time.
    bool Poll();

    // Whether the last look found nothing at the path.
    bool Missing() const { return m_missing; }

private:
    QString m_path;
    std::chrono::milliseconds m_settle;
    bool m_missing = false;
    qint64 m_lastSize = -1;    // the size at the last look, -1 when there was no file to read
    QElapsedTimer m_sizeSince; // since when the file has had that size
};

// Whether a line of the answer file holds `text`, case-sensitively, written in code page 1254 or in
// UTF-8: the lines are decoded from code page 1254, so UTF-8 text shows there as the code-page-1254
// letters of its bytes.
bool AnswerLineHolds(const QString& line, const QString& text);

// Deletes an earlier answer file before a command, so that it cannot be taken for the new answer.
// Nothing there is fine; throws std::runtime_error with a Turkish text when something stays at the
// path (a write-protected folder, a folder of that name).
void RemoveEarlierAnswer(const QString& path);
