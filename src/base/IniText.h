#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A small INI reader for files written by hand, which keeps every line's number so that a fault can be
// named where it is. Unlike QSettings it takes every value as written: no lists at commas, no escapes,
// no type guessing.
//
//   ; a comment (also "#"), only as a whole line
//   [Section]
//   Key = value          the value is what follows the first "=", without the blanks around it
//   Key = "  value  "    in double quotes it is taken as it stands, blanks and quotes inside included
//
// The text is UTF-8; a byte-order mark at its start is skipped.
namespace ini {

struct Section {
    QString name;
    int line = 0; // counted from 1
};

struct Entry {
    QString section; // empty for a line before the first section
    QString key;
    QString value;
    int line = 0;
};

// A line that is neither a section, an entry, a comment nor blank, or that is not UTF-8.
struct Fault {
    int line = 0;
    QString text; // in Turkish, for the dealer
};

struct Document {
    QList<Section> sections;
    QList<Entry> entries;
    QList<Fault> faults;
};

Document Parse(const QByteArray& utf8);

// `value` as an entry's value that reads back unchanged: quoted when blanks at its ends or quotes
// around it would otherwise be lost. Throws std::invalid_argument for a value with a line break,
// which no entry can hold.
QString ValueText(const QString& value);

} // namespace ini
