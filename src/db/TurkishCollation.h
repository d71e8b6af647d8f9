#pragma once

#include <string_view>

// The comparison rule of SQL Server's Turkish_CI_AS collation for UTF-8 texts, so that the embedded
// database compares text columns the way the pharmacy database does: case-insensitive with the
// Turkish letter pairs (i/İ and ı/I), accent-sensitive (s and ş differ), and trailing blanks ignored.
// Texts that compare equal differ at most in letter case and trailing blanks; unequal texts sort by
// the Turkish alphabet (c < ç < d, g < ğ < h, h < ı < i, o < ö < p, s < ş < t, u < ü < v).
// Returns a negative number, zero or a positive number, like memcmp.
int CompareTurkishCI_AS(std::string_view left, std::string_view right);

// The same as a SQLite collation callback (the first argument is unused).
int CompareTurkishCI_AS_Callback(void* unused, int leftLength, const void* left, int rightLength, const void* right);

inline constexpr const char* TurkishCollationName = "Turkish_CI_AS";
