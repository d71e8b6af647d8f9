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

// Starts the probe detached (no console) and without standard handles; returns its exit code.
DWORD RunProbeWithoutConsole()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES; // all three handles empty
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + Probe() + L"\"";
    if (!CreateProcessW(Probe().c_str(), commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process))
        return 0xFFFFFFFF;
    DWORD exitCode = 0xFFFFFFFF;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

TEST(ConsoleOutput, WindowedProgramWritesUtf8ToItsStandardOutput)
{
    const wintest::RunResult result = wintest::Run(Probe());
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, std::string(kText) + "\n");
}

// Writing to the console of the program that started it (a windowed program started from a command
// prompt) is not tested here: Wine without a display gives consoles that take no output at all.

TEST(ConsoleOutput, WithoutStandardOutputOrConsoleNothingIsWritten)
{
    EXPECT_EQ(RunProbeWithoutConsole(), 1u);
}

} // namespace
