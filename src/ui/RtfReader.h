#pragma once

#include <QByteArray>
#include <QString>

class QObject;
class QTextDocument;

// A reader for the part of RTF that the program's own documents (the agreement) use: groups,
// paragraphs with alignment, indents and spacing, bold, italic, underline, font size, the font and
// colour tables, code page 1254 escapes (\'xx) and Unicode characters (\uN with its fallback).
// Other destinations and unknown control words are skipped. Malformed input (unbalanced braces, a
// truncated escape) yields the text that could be read; it is never an error.
namespace rtf {

// Replaces the content of `document` with the RTF text `source`.
void Read(const QByteArray& source, QTextDocument* document);

// A new document, owned by `parent`, read from the RTF file or program resource at `path`. A file
// that cannot be opened is a std::runtime_error with a Turkish text. A read-only text box shows it
// from its beginning with one call: edit->setDocument(rtf::LoadFile(":/LISANS", edit)).
QTextDocument* LoadFile(const QString& path, QObject* parent);

} // namespace rtf
