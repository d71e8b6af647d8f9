#pragma once

#include "app/ConnectionSettings.h"
#include "base/IniText.h"
#include "unattended/SetupAnswers.h"

#include <QByteArray>
#include <QString>

// What reading an answer file found: the answers, and every fault with its line.
struct SetupAnswersReading {
    SetupAnswers answers;
    QList<AnswerProblem> problems;
    ini::Document document;

    // The line of `key` in `section`, or of the section itself when the key is missing; 0 when
    // neither is there.
    int LineOf(const QString& section, const QString& key = QString()) const;
};

// Reads an answer file's text and checks each value by the rules of the window that takes it, as far
// as they need neither this computer nor the database: unknown sections and keys, a key given twice,
// a missing section, key or value, a value the window would refuse (a serial number, an address, a
// choice that is not one of those offered).
SetupAnswersReading ReadSetupAnswers(const QByteArray& text);

// The largest answer file read; a bigger one is no answer file written by hand.
inline constexpr qint64 SetupAnswersSizeLimit = 256 * 1024;

// ReadSetupAnswers on the file at `path`; a file that cannot be read, or is too big, is one problem.
SetupAnswersReading ReadSetupAnswersFile(const QString& path);

// What the answers are checked against on this computer.
struct SetupEnvironment {
    QString appFolder;         // the program's folder (the main computer has its Data folder there)
    QString computerName;      // this computer's name
    ConnectionSettings stored; // the stored connection settings, defaults filled in
};

// The faults of the answers that only this computer shows, by the settings form's rules: "Ana
// Bilgisayar" where there is no Data folder, no [Bağlantı] where nothing usable is stored, a
// connection value that cannot be stored or sent. The manual set-up's password is judged only when it
// is known.
QList<AnswerProblem> EnvironmentProblems(const SetupAnswersReading& reading, const SetupEnvironment& environment);
