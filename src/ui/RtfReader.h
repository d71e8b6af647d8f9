#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// A reader for the part of RTF that the program's own documents (the agreement) use: groups,
// paragraphs with alignment, indents and spacing, bold, italic, underline, font size, the font and
// colour tables, code page 1254 escapes (\'xx) and Unicode characters (\uN with its fallback).
// Other destinations and unknown control words are skipped. Malformed input (unbalanced braces, a
// truncated escape) yields the text that could be read; it is never an error.
namespace rtf {

// Replaces the content of `document` with the RTF text `source`.
void Read(const QByteArray& source, QTextDocument* document);

// Reads the RTF file or program resource at `path` (":/LISANS") into `document`. A file that
// cannot be opened is a std::runtime_error with a Turkish text.
void ReadFile(const QString& path, QTextDocument* document);

} // namespace rtf
