#pragma once
// Helpers of the Windows tests: helper programs started with piped standard streams, the folder
// they are built in, and a clean registry and environment per test. Win32 and the standard
// library only, like the sources under test.

#include <optional>
#include <string>
#include <windows.h>

namespace wintest {

// The folder of the running test program, with a trailing backslash. Helper programs and test
// libraries are built into the same folder.
std::wstring TestFolder();

// A program started with its standard input and output (and error) on pipes. Terminated when
// the object is destroyed while it still runs, so a failed test leaves nothing behind.
class ChildProcess {
public:
    // Starts `program` with the given command-line arguments (already quoted as needed).
    // Throws std::runtime_error when the program cannot be started.
    explicit ChildProcess(const std::wstring& program, const std::wstring& arguments = L"");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output without the line break; empty when none came within the time
    // or the program ended first.
    std::optional<std::string> ReadLine(DWORD timeoutMs = 10000);
    // Everything it wrote until it closed its output, or until the time ran out; CR LF as "\n".
    std::string ReadAll(DWORD timeoutMs = 10000);
    // Writes `bytes` to its standard input; false when they could not all be written.
    bool Write(const std::string& bytes);
    // Ends its standard input (the program sees end of file).
    void CloseInput();
    // Its exit code once it has ended; empty when it still runs after the time.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = 10000);

    DWORD Id() const { return m_process.dwProcessId; }
    HANDLE Handle() const { return m_process.hProcess; }

private:
    bool ReadAvailable(); // false when the pipe is closed
    PROCESS_INFORMATION m_process{};
    HANDLE m_input = nullptr;  // our end of its standard input
    HANDLE m_output = nullptr; // our end of its standard output and error
    std::string m_received;
};

struct RunResult {
    DWORD exitCode = 0;
    std::string output;
};

// Runs a program with its standard input closed and returns its exit code and output (CR LF
// as "\n").
// Throws std::runtime_error when it does not end within the time.
RunResult Run(const std::wstring& program, const std::wstring& arguments = L"", DWORD timeoutMs = 10000);

// Removes HKEY_CURRENT_USER\<path> with all its values and subkeys; nothing when it is missing.
void DeleteUserKey(const std::wstring& path);
bool UserKeyExists(const std::wstring& path);

// Sets an environment variable of this process, or removes it (empty optional), and puts the
// previous state back when destroyed.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const std::wstring& name, const std::optional<std::wstring>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::wstring m_name;
    std::optional<std::wstring> m_saved;
};

std::optional<std::wstring> GetEnvironment(const std::wstring& name);

} // namespace wintest
