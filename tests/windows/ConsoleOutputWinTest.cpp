#include "WinTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

const char* const kText = "Kullanım: İĞÜŞÖÇ ığüşöç";

std::wstring Probe()
{
    return wintest::TestFolder() + L"ConsoleProbe.exe";
}

constexpr DWORD DidNotEnd = 0xFFFFFFFE;

// Starts the probe detached (no console of its own, none of a parent to attach to) with `output` as
// its standard output, or without any standard handles; returns its exit code, DidNotEnd when it was
// still running (waiting on a message box) after the time.
DWORD RunProbeWithoutConsole(const std::wstring& arguments = L"", HANDLE output = nullptr)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + Probe() + L"\" " + arguments;
    if (!CreateProcessW(Probe().c_str(), commandLine.data(), nullptr, nullptr, output != nullptr, DETACHED_PROCESS,
                        nullptr, nullptr, &startup, &process))
        return 0xFFFFFFFF;
    DWORD exitCode = DidNotEnd;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, DidNotEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

TEST(ConsoleOutput, WindowedProgramWritesUtf8ToItsStandardOutput)
{
    for (const wchar_t* mode : {L"", L"show"}) {
        const wintest::RunResult result = wintest::Run(Probe(), mode);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_EQ(result.output, std::string(kText) + "\n");
    }
}

// A pipe that nobody reads takes nothing: the text is not shown elsewhere instead (a message box),
// and the failure is reported, as Ravendo2 --version reports it with its exit status.
TEST(ConsoleOutput, AStandardOutputThatTakesNothingIsAFailureNotAMessageBox)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    ASSERT_TRUE(CreatePipe(&reading, &writing, &inheritable, 0));
    CloseHandle(reading);
    EXPECT_EQ(RunProbeWithoutConsole(L"show", writing), 1u);
    CloseHandle(writing);
}

// Writing to the console of the program that started it (a windowed program started from a command
// prompt) is not tested here: Wine without a display gives consoles that take no output at all.

TEST(ConsoleOutput, WithoutStandardOutputOrConsoleNothingIsWritten)
{
    EXPECT_EQ(RunProbeWithoutConsole(), 1u);
}

} // namespace
