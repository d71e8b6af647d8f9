#pragma once

#include <QString>

// The system's trimming: every character with a code at or below 32 (blanks and control characters)
// is removed at both ends.
QString Trimmed(const QString& text);
