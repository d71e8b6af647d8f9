#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The diagnostic log on disk, for the dealer: every line of the wizard's hidden log (the vendor
// library's binding, the connector program's answers, each with its time) also goes to the file of
// the day it is written, "Ravendo2-<yyyy-MM-dd>.log" in the report folder, as UTF-8 with the
// platform's line ends. Lines logged before the folder is known are kept until it is.
//
// The file is made for its owner alone, and only a regular file of that name is ever written: never
// one reached through a link, never a pipe or device. Writing never interrupts the wizard: a line that
// cannot be written is left out.
class DiagnosticLogFile {
public:
    // Where the files go from now on; created when missing. Writes the lines kept so far.
    void SetFolder(const QString& folder);

    void Append(const QString& line);

    // The file that lines written on `day` go to; empty while no folder is set.
    QString FileFor(const QDate& day) const;

    static constexpr int MaxPendingLines = 1000; // kept before the folder is known; older ones are dropped

private:
    void Write(const QStringList& lines);

    QString m_folder;
    QStringList m_pending;
};
