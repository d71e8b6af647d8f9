#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// The helper program (ProcessHelper.cpp) under the name of the program it stands in for.

// Copies the helper to `folder` (created when missing) as `name`, executable; returns its path.
QString PlaceHelperProgram(const QString& folder, const QString& name);

// What a started helper recorded in the file that PROCESS_HELPER_RECORD named.
struct HelperRecord {
    qint64 processId = 0;
    QString currentFolder;
    QStringList arguments; // argv, the program itself first
};

// Waits until the helper's record file at `path` exists and reads it; nothing when it does not appear.
std::optional<HelperRecord> WaitForHelperRecord(const QString& path,
                                                std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Ends a started helper at once.
void KillHelperProgram(qint64 processId);
