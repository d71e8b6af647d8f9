#pragma once
// UTF-8 <-> UTF-16 conversion for the Windows sources of this folder.

#include <string>

namespace platform {

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
// Text in the process's ANSI code page (the "A" functions) to UTF-8, and back.
std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& text);

} // namespace platform
