#include "platform/console_output.h"
#include "platform/win_text.h"

#include <algorithm>
#include <windows.h>

namespace platform {

namespace {

// Windows text files and pipes end lines with CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

// A console takes UTF-16 whatever its code page, so Turkish letters show as they are.
bool WriteConsoleText(HANDLE console, const std::wstring& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 16384));
        if (!WriteConsoleW(console, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool WriteBytes(HANDLE file, const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1 << 20));
        if (!WriteFile(file, bytes + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

enum class Delivery {
    Written,
    Failed,   // standard output is a file or a pipe and did not take the text: it was meant to go there
    NoConsole // no standard output, or one that this process cannot write to (a console it is not attached to)
};

Delivery WriteToStandardOutput(const std::string& text)
{
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return Delivery::NoConsole;
    DWORD mode = 0;
    const bool written = GetConsoleMode(output, &mode) ? WriteConsoleText(output, Utf8ToWide(text))
                                                       : WriteBytes(output, text.data(), text.size());
    if (written)
        return Delivery::Written;
    const DWORD type = GetFileType(output);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE ? Delivery::Failed : Delivery::NoConsole;
}

// Started from a command prompt, the prompt has come back before this windowed program writes, so
// the text starts on a line of its own.
bool WriteToParentConsole(const std::string& text)
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    bool written = false;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
        written = WriteConsoleText(console, L"\r\n" + Utf8ToWide(text));
        CloseHandle(console);
    }
    FreeConsole();
    return written;
}

Delivery Deliver(const std::string& text)
{
    const std::string lines = WithCrLf(text);
    const Delivery delivery = WriteToStandardOutput(lines);
    if (delivery != Delivery::NoConsole)
        return delivery;
    return WriteToParentConsole(lines) ? Delivery::Written : Delivery::NoConsole;
}

} // namespace

bool WriteToConsole(const std::string& text)
{
    return Deliver(text) == Delivery::Written;
}

bool ShowCommandLineText(const std::string& text, const std::string& title)
{
    switch (Deliver(text)) {
    case Delivery::Written:
        return true;
    case Delivery::Failed:
        return false;
    case Delivery::NoConsole:
        break;
    }
    return MessageBoxW(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(), MB_OK | MB_ICONINFORMATION) != 0;
}

bool WriteBytesToStandardOutput(const void* bytes, std::size_t size)
{
    // Straight to the handle: the C library's standard output is in text mode on Windows.
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return false;
    return WriteBytes(output, static_cast<const char*>(bytes), size);
}

} // namespace platform
