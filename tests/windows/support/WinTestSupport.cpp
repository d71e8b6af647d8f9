/*
 * Starts helper programs with their standard input, output and error on anonymous pipes and reads
 * their output by polling. It also holds small helpers for the test folder, registry keys under
 * HKEY_CURRENT_USER and process environment variables. ChildProcess owns the pipe ends and the
 * process handles. ReadLine and ReadAll both fill the shared m_received buffer through
 * ReadAvailable, so text that one call reads past a line end stays there for the next call. Run
 * calls these in an order that avoids a hang: it closes the input, drains the output until the
 * pipe breaks or time runs out, and then waits for the exit.
 */
#include "WinTestSupport.h"

#include <stdexcept>
#include <vector>

namespace wintest {

namespace {

// Pause between pipe polls, which bounds how late ReadLine and ReadAll notice new output or a
// passed deadline.
constexpr DWORD PollMs = 10;

std::runtime_error Win32Error(const std::string& what)
{
    // GetLastError is read while the message is built, so this must be called right after the
    // failing call, before anything else can change the thread's last error.
    return std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

} // namespace

std::wstring TestFolder()
{
    // Starts at MAX_PATH and doubles the buffer until the path fits: GetModuleFileNameW truncates
    // and returns the buffer size when the path is too long, so only a length below the size is
    // the whole path.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw Win32Error("GetModuleFileNameW failed");
        if (length < path.size()) {
            std::wstring folder(path.data(), length);
            // Keeps everything up to and including the last backslash; with no backslash, npos + 1
            // wraps to 0 and the result is empty.
            return folder.substr(0, folder.find_last_of(L'\\') + 1);
        }
        path.resize(path.size() * 2);
    }
}

ChildProcess::ChildProcess(const std::wstring& program, const std::wstring& arguments)
{
    // All four pipe ends start out inheritable; the two ends kept here are made non-inheritable
    // below.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr;
    HANDLE childOutput = nullptr;
    // First pipe: the child reads childInput and we write m_input. Second pipe: we read m_output
    // and the child writes childOutput.
    if (!CreatePipe(&childInput, &m_input, &inheritable, 0))
        throw Win32Error("CreatePipe failed");
    if (!CreatePipe(&m_output, &childOutput, &inheritable, 0)) {
        CloseHandle(childInput);
        CloseHandle(m_input);
        throw Win32Error("CreatePipe failed");
    }
    // Only the child's ends are inherited; ours stay here so that closing them ends its streams.
    SetHandleInformation(m_input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    // Standard error shares the output pipe, so both streams arrive interleaved in one buffer, in
    // the order the child writes them.
    startup.hStdError = childOutput;
    // The program path is quoted so that a path with spaces stays one first argument; the
    // arguments are appended as given.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    // bInheritHandles TRUE hands the inheritable child ends to the new process; commandLine must
    // be a writable buffer for CreateProcessW.
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &m_process);
    // The error is saved before the CloseHandle calls can overwrite it, and it is restored for
    // Win32Error.
    const DWORD error = GetLastError();
    // Our copies of the child's ends are closed in both cases, so once the child and everything
    // that inherited its output exit, the output pipe breaks.
    CloseHandle(childInput);
    CloseHandle(childOutput);
    if (!started) {
        CloseHandle(m_input);
        CloseHandle(m_output);
        SetLastError(error);
        throw Win32Error("Cannot start " + std::string(program.begin(), program.end()));
    }
}

ChildProcess::~ChildProcess()
{
    // A zero-length wait tells whether the child still runs; only then is it terminated, with up
    // to five seconds for it to go.
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, 5000);
    }
    CloseInput();
    CloseHandle(m_output);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool ChildProcess::ReadAvailable()
{
    DWORD available = 0;
    // Peeking first means ReadFile is asked only for bytes already waiting, so it does not block;
    // the peek fails once the pipe is broken.
    if (!PeekNamedPipe(m_output, nullptr, 0, nullptr, &available, nullptr))
        return false; // broken pipe: the child and everything that inherited its output are gone
    if (available > 0) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!ReadFile(m_output, chunk.data(), available, &read, nullptr))
            return false;
        // Only the bytes actually read are kept, in case read is below available.
        m_received.append(chunk, 0, read);
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        // Reads before searching, so output that arrived just before the pipe broke is still
        // searched, and a line buffered by an earlier call is returned at once.
        const bool open = ReadAvailable();
        if (const auto end = m_received.find('\n'); end != std::string::npos) {
            std::string line = m_received.substr(0, end);
            m_received.erase(0, end + 1);
            // Strips one trailing CR so that CR LF and LF give the same text: "ok\r\n" yields
            // "ok".
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        // When the pipe has closed with no newline, a trailing partial line stays in m_received.
        if (!open || GetTickCount64() >= deadline)
            return std::nullopt;
        Sleep(PollMs);
    }
}

std::string ChildProcess::ReadAll(DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // Loops until the pipe breaks or the deadline passes; on a timeout, whatever has arrived so
    // far is returned.
    while (ReadAvailable() && GetTickCount64() < deadline)
        Sleep(PollMs);
    std::string all;
    // Drops each CR that is directly followed by LF; a lone CR or a final CR is kept, so
    // "a\r\nb\r" becomes "a\nb\r".
    for (size_t i = 0; i < m_received.size(); ++i)
        if (!(m_received[i] == '\r' && i + 1 < m_received.size() && m_received[i + 1] == '\n'))
            all += m_received[i];
    m_received.clear();
    return all;
}

bool ChildProcess::Write(const std::string& bytes)
{
    DWORD written = 0;
    // After CloseInput, m_input is null and this gives false without writing; a short write also
    // counts as failure.
    return m_input && WriteFile(m_input, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

void ChildProcess::CloseInput()
{
    // Nulling the handle lets the destructor call this again after an explicit CloseInput.
    if (m_input) {
        CloseHandle(m_input);
        m_input = nullptr;
    }
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD timeoutMs)
{
    // A failed wait and a timeout both give an empty result.
    if (WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

RunResult Run(const std::wstring& program, const std::wstring& arguments, DWORD timeoutMs)
{
    // The input is closed first, so a child that reads standard input sees end of file instead of
    // waiting.
    ChildProcess child(program, arguments);
    child.CloseInput();
    RunResult result;
    // Output is drained before waiting, because a child blocked on a full pipe would never exit.
    // Each of the two steps has its own timeout, so the total can reach twice timeoutMs.
    result.output = child.ReadAll(timeoutMs);
    const std::optional<DWORD> code = child.WaitForExit(timeoutMs);
    if (!code)
        throw std::runtime_error("The program did not end in time");
    result.exitCode = *code;
    return result;
}

void DeleteUserKey(const std::wstring& path)
{
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    // A missing key counts as success, so this can be called whether or not the key exists.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throw std::runtime_error("RegDeleteTreeW failed (error " + std::to_string(status) + ")");
}

bool UserKeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    // Any failure to open, including a refused access, reads as a missing key.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::optional<std::wstring> GetEnvironment(const std::wstring& name)
{
    // The last error is cleared first, so a zero return without ERROR_ENVVAR_NOT_FOUND reads as an
    // empty value.
    SetLastError(ERROR_SUCCESS);
    const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (size == 0)
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::wstring>(L"");
    // size includes the terminating null and the second call returns the length without it, so the
    // resize trims it: "abc" gives 4, then 3.
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
    return value;
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const std::wstring& name, const std::optional<std::wstring>& value)
    : m_name(name), m_saved(GetEnvironment(name))
{
    // A null pointer removes the variable; m_saved was already captured in the initializer list.
    SetEnvironmentVariableW(m_name.c_str(), value ? value->c_str() : nullptr);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    // Puts back the saved value, or removes the variable if it did not exist before.
    SetEnvironmentVariableW(m_name.c_str(), m_saved ? m_saved->c_str() : nullptr);
}

} // namespace wintest
