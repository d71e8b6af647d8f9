#include "platform/console_session.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

namespace {

bool IsUsable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return IsUsable(handle) && GetConsoleMode(handle, &mode);
}

bool WriteConsoleText(HANDLE console, const std::wstring& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(text.size() - done);
        if (!WriteConsoleW(console, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool WriteBytes(HANDLE file, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

// Text read from a pipe or a file: UTF-8 when it is valid UTF-8, otherwise in the console's code page,
// which a command prompt's "echo" writes.
std::string InputText(const std::string& bytes)
{
    if (WideToUtf8(Utf8ToWide(bytes)) == bytes)
        return bytes;
    const UINT codePage = GetConsoleCP() != 0 ? GetConsoleCP() : GetOEMCP();
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return WideToUtf8(wide);
}

// The next line of a pipe or a file, byte by byte so that nothing after it is taken.
std::optional<std::string> ReadRedirectedLine(HANDLE input)
{
    std::string bytes;
    bool any = false;
    for (;;) {
        char c = 0;
        DWORD read = 0;
        if (!ReadFile(input, &c, 1, &read, nullptr) || read == 0)
            break;
        any = true;
        if (c == '\n')
            break;
        bytes += c;
    }
    if (!any)
        return std::nullopt;
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    return InputText(bytes);
}

// One line typed at the console with its echo off, after `prompt` on `output`; the console's mode is
// restored afterwards.
std::optional<std::string> ReadConsoleLineQuietly(HANDLE console, HANDLE output, const std::string& prompt)
{
    DWORD saved = 0;
    if (!GetConsoleMode(console, &saved))
        return std::nullopt;
    SetConsoleMode(console,
                   (saved | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    // The echo is off before the prompt shows, so that nothing typed after it ever appears.
    if (IsConsole(output))
        WriteConsoleText(output, Utf8ToWide(prompt));
    std::wstring line;
    bool ended = false;
    for (;;) {
        wchar_t buffer[256];
        DWORD read = 0;
        if (!ReadConsoleW(console, buffer, 256, &read, nullptr) || read == 0) {
            ended = line.empty();
            break;
        }
        line.append(buffer, read);
        if (line.find(L'\n') != std::wstring::npos)
            break;
    }
    SetConsoleMode(console, saved);
    if (IsConsole(output))
        WriteConsoleText(output, L"\r\n"); // the typed line was not echoed, nor its line break
    if (ended)
        return std::nullopt;
    const std::size_t end = line.find_first_of(L"\r\n");
    if (end != std::wstring::npos)
        line.resize(end);
    return WideToUtf8(line);
}

} // namespace

struct ConsoleSession::Impl {
    HANDLE output = nullptr;  // where lines go
    HANDLE input = nullptr;   // where a secret is read from
    bool attached = false;    // attached to the console of the program that started this one
    bool ownsHandles = false; // output and input were opened here (CONOUT$, CONIN$)
};

ConsoleSession::ConsoleSession() : m_impl(std::make_unique<Impl>())
{
    m_impl->output = GetStdHandle(STD_OUTPUT_HANDLE);
    m_impl->input = GetStdHandle(STD_INPUT_HANDLE);
    if (IsUsable(m_impl->output))
        return;
    // A windowed program started from a command prompt: its console, for as long as this session.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    m_impl->attached = true;
    m_impl->ownsHandles = true;
    m_impl->output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (!IsUsable(m_impl->input) || !IsConsole(m_impl->input))
        m_impl->input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    // The prompt has come back before this windowed program writes: start on a line of its own.
    if (IsUsable(m_impl->output))
        WriteConsoleText(m_impl->output, L"\r\n");
}

ConsoleSession::~ConsoleSession()
{
    if (m_impl->ownsHandles) {
        if (IsUsable(m_impl->output))
            CloseHandle(m_impl->output);
        if (IsUsable(m_impl->input) && m_impl->input != GetStdHandle(STD_INPUT_HANDLE))
            CloseHandle(m_impl->input);
    }
    if (m_impl->attached)
        FreeConsole();
}

bool ConsoleSession::WriteLine(const std::string& line)
{
    HANDLE output = m_impl->output;
    if (!IsUsable(output))
        return false;
    if (IsConsole(output))
        return WriteConsoleText(output, Utf8ToWide(line) + L"\r\n");
    return WriteBytes(output, line + "\r\n");
}

std::optional<std::string> ConsoleSession::ReadSecretLine(const std::string& prompt)
{
    HANDLE input = m_impl->input;
    if (!IsUsable(input))
        return std::nullopt;
    if (!IsConsole(input))
        return ReadRedirectedLine(input);
    return ReadConsoleLineQuietly(input, m_impl->output, prompt);
}

} // namespace platform
