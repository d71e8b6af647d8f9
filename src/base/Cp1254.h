#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows code page 1254 (Turkish), the single-byte text of the exchange files, GMP.XML and the
// command file. Bytes that the code page leaves undefined map to the C1 control of the same value,
// as Windows does, so every byte string decodes and encodes back unchanged.
namespace cp1254 {

QString Decode(const QByteArray& bytes);

// Encodes `text`; a character the code page cannot represent becomes '?' and clears `*ok`.
QByteArray Encode(const QString& text, bool* ok = nullptr);

// Whether every character of `text` has a byte in the code page.
bool CanEncode(const QString& text);

} // namespace cp1254

// Code-page-1254 text as lines, split at CR LF, CR or LF; a line break at the end does not start
// another line. Always at least one line.
QStringList SplitCp1254Lines(const QByteArray& bytes);
