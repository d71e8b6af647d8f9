#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The diagnostic log on disk, for the dealer: every line of the wizard's hidden log (the vendor
// library's binding, the connector program's answers, each with its time) also goes to the file of
// the day it is written, "Ravendo2-<yyyy-MM-dd>.log" in the report folder, as UTF-8 with the
// platform's line ends. Lines logged before the folder is known are kept until it is.
//
// Texts named as secret (the stored database password) never reach the file: they are masked wherever
// they stand on their own, not where they are part of a longer word or number. Writing
// never interrupts the wizard: a line that cannot be written is left out.
class DiagnosticLogFile {
public:
    using SecretTexts = std::function<QStringList()>;

    explicit DiagnosticLogFile(SecretTexts secrets = {});

    // Where the files go from now on; created when missing. Writes the lines kept so far.
    void SetFolder(const QString& folder);

    void Append(const QString& line);

    // The file that lines written on `day` go to; empty while no folder is set.
    QString FileFor(const QDate& day) const;

    static constexpr int MaxPendingLines = 1000; // kept before the folder is known; older ones are dropped

private:
    void Write(const QStringList& lines);
    QString Masked(QString line) const;

    QString m_folder;
    QStringList m_pending;
    SecretTexts m_secrets;
};
