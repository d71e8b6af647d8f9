#include "WinTestSupport.h"
#include "platform/process.h"
#include "platform/win_text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The helper program (tests/support/ProcessHelper.cpp) is built as KestroCon.exe and Holvar.exe in
// the test folder, as kestrocon.exe in "lower" and as KestroCon.exe in "Lorvane Kurulum".
std::wstring Helper(const std::wstring& relativePath)
{
    return wintest::TestFolder() + relativePath;
}

// What a started helper wrote into the file that PROCESS_HELPER_RECORD names: its process id, its
// current folder and its arguments, one per line.
std::vector<std::string> WaitForRecord(const std::wstring& path)
{
    for (int i = 0; i < 1000 && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
    std::ifstream in(path.c_str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string CurrentFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    return platform::WideToUtf8(folder);
}

class HelperRecord {
public:
    HelperRecord() : m_path(wintest::TestFolder() + L"record.txt"), m_variable(L"PROCESS_HELPER_RECORD", m_path)
    {
        DeleteFileW(m_path.c_str());
    }
    ~HelperRecord() { DeleteFileW(m_path.c_str()); }
    std::vector<std::string> Wait() const { return WaitForRecord(m_path); }

private:
    std::wstring m_path;
    wintest::ScopedEnvironmentVariable m_variable;
};

TEST(KillProcessByName, EndsEveryCopyWhateverItsNameCaseAndLeavesOtherProgramsAlone)
{
    wintest::ChildProcess first(Helper(L"KestroCon.exe"));
    wintest::ChildProcess second(Helper(L"KestroCon.exe"));
    wintest::ChildProcess lowerCase(Helper(L"lower\\kestrocon.exe"));
    wintest::ChildProcess other(Helper(L"Holvar.exe"));

    EXPECT_TRUE(platform::KillProcessByName("KestroCon.exe"));

    EXPECT_EQ(first.WaitForExit(), 0u); // terminated with exit code 0
    EXPECT_EQ(second.WaitForExit(), 0u);
    EXPECT_EQ(lowerCase.WaitForExit(), 0u);
    EXPECT_FALSE(other.WaitForExit(300).has_value()) << "another program was terminated";
}

TEST(KillProcessByName, IsFalseWhenNoProcessHasTheName)
{
    EXPECT_FALSE(platform::KillProcessByName("NoSuchProgram.exe"));
}

// Windows takes an unquoted "...\Lorvane Kurulum\KestroCon.exe 2" for the program "...\Lorvane" with
// two arguments (Wine quotes such a path itself, so only Windows shows that fault).
TEST(StartProgram, PassesTheSingleArgumentAndSetsNoWorkingFolderEvenWithABlankInThePath)
{
    for (const std::wstring& program : {Helper(L"KestroCon.exe"), Helper(L"Lorvane Kurulum\\KestroCon.exe")}) {
        const std::string path = platform::WideToUtf8(program);
        SCOPED_TRACE(path);
        const HelperRecord record;
        ASSERT_TRUE(platform::StartProgram(path, "2"));
        const std::vector<std::string> lines = record.Wait();
        platform::KillProcessByName("KestroCon.exe");
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[1], CurrentFolder());
        EXPECT_EQ(lines[2], path);
        EXPECT_EQ(lines[3], "2");
    }
    EXPECT_FALSE(platform::StartProgram(platform::WideToUtf8(Helper(L"missing\\KestroCon.exe")), "2"));
}

TEST(ShellOpen, OpensAProgramWithoutArgumentsAndRefusesAMissingOne)
{
    const HelperRecord record;
    const std::string program = platform::WideToUtf8(Helper(L"Holvar.exe"));
    ASSERT_TRUE(platform::ShellOpen(program));
    const std::vector<std::string> lines = record.Wait();
    platform::KillProcessByName("Holvar.exe");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], program);

    EXPECT_FALSE(platform::ShellOpen(platform::WideToUtf8(Helper(L"Brenvo.exe"))));
}

} // namespace
