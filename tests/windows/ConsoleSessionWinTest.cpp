#include "WinTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring Probe()
{
    return wintest::TestFolder() + L"ConsoleSessionProbe.exe";
}

// A windowed program's lines reach its redirected standard output as UTF-8 with CR LF, and a password
// comes from its redirected standard input, in UTF-8 or in the console's code page.
TEST(ConsoleSession, LinesGoOutAndAPasswordIsReadFromRedirectedStreams)
{
    wintest::ChildProcess probe(Probe());
    ASSERT_TRUE(probe.Write("gizli şifre\r\nfazlası\r\n"));
    probe.CloseInput();
    EXPECT_EQ(probe.ReadAll(), "Bağlantı ayarları kaydedildi: İĞÜŞÖÇ\nşifre: gizli şifre\n");
    EXPECT_EQ(probe.WaitForExit(), std::optional<DWORD>(0));
}

TEST(ConsoleSession, EndedInputGivesNoPassword)
{
    const wintest::RunResult result = wintest::Run(Probe());
    EXPECT_EQ(result.output, "Bağlantı ayarları kaydedildi: İĞÜŞÖÇ\nşifre yok\n");
}

// Reading from the console of a command prompt with its echo off is not tested here: Wine without a
// display gives consoles that take no input from a test.

} // namespace
