#pragma once

#include <QString>

// The text without the characters of code 32 or below (blanks and control characters) at both ends.
QString TrimmedText(const QString& text);
