#pragma once

#include <QString>

// The longest line a message shows.
inline constexpr qsizetype MessageLineLimit = 200;

// `text` with every line longer than MessageLineLimit characters cut in its middle down to the limit,
// "…" marking the cut. A line that long is one with a value far beyond any real one in it (a path, a
// typed or stored name): it keeps its start and its end, so the message still reads as a sentence.
QString ShortenLongLines(const QString& text);
