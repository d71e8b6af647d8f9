#include "platform/ascii_case.h"
#include "platform/process.h"
#include "platform/win_text.h"

#include <windows.h>
// windows.h first: the headers below rely on its types.
#include <shellapi.h>
#include <tlhelp32.h>

namespace platform {

namespace {

// The text after the last path separator or drive colon.
std::string FileNamePart(const std::string& path)
{
    const std::string::size_type separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool Terminate(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
    if (!process)
        return false;
    const bool terminated = TerminateProcess(process, 0) != FALSE;
    CloseHandle(process);
    return terminated;
}

} // namespace

bool KillProcessByName(const std::string& name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    const std::string wanted = UpperAscii(name);
    const DWORD self = GetCurrentProcessId();
    bool lastResult = false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == self)
            continue;
        const std::string executable = UpperAscii(WideToUtf8(entry.szExeFile));
        if (FileNamePart(executable) == wanted || executable == wanted)
            lastResult = Terminate(entry.th32ProcessID); // go on: every copy is terminated
    }
    CloseHandle(snapshot);
    return lastResult;
}

bool StartProgram(const std::string& program, const std::string& argument)
{
    // The path is quoted so that a folder with a blank in its name cannot be taken for another program.
    std::wstring commandLine = L"\"" + Utf8ToWide(program) + L"\" " + Utf8ToWide(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

bool ShellOpen(const std::string& file)
{
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", Utf8ToWide(file).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32; // values up to 32 are error codes
}

} // namespace platform
