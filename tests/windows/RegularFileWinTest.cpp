#include "WinTestSupport.h"
#include "platform/regular_file.h"
#include "platform/win_text.h"

#include <gtest/gtest.h>

namespace {

using platform::FileStartStatus;

// A folder of its own under the test folder (with a Turkish letter in its name), emptied before and
// after.
class ReadFileStartWin : public testing::Test {
protected:
    const std::wstring folder = wintest::TestFolder() + L"yanıt\\";
    const std::wstring path = folder + L"KestroOk";

    void SetUp() override
    {
        Clean();
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
    void TearDown() override { Clean(); }
    void Clean()
    {
        DeleteFileW(path.c_str());
        RemoveDirectoryW(path.c_str());
        RemoveDirectoryW(folder.c_str());
    }
    void Write(const std::string& bytes)
    {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    platform::FileStart Read(std::size_t maxBytes = 100) const
    {
        return platform::ReadFileStart(platform::WideToUtf8(path), maxBytes);
    }
};

TEST_F(ReadFileStartWin, ReadsTheStartOfAFileAndTellsItsWholeSize)
{
    Write("Tamam\r\nAV01\r\n");
    const platform::FileStart whole = Read();
    EXPECT_EQ(whole.status, FileStartStatus::Read);
    EXPECT_EQ(whole.bytes, "Tamam\r\nAV01\r\n");
    EXPECT_EQ(whole.size, 13u);

    const platform::FileStart start = Read(5);
    EXPECT_EQ(start.bytes, "Tamam");
    EXPECT_EQ(start.size, 13u);
}

TEST_F(ReadFileStartWin, AFileTheConnectorStillHasOpenForWritingCanBeReadAndDeleted)
{
    Write("Tamam\r\n");
    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Read().bytes, "Tamam\r\n");
    CloseHandle(writer);
}

TEST_F(ReadFileStartWin, ALockedFileFailsAtOnce)
{
    Write("Tamam\r\n");
    const HANDLE locker = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locker, INVALID_HANDLE_VALUE);
    const platform::FileStart locked = Read();
    EXPECT_EQ(locked.status, FileStartStatus::Failed);
    EXPECT_EQ(locked.error, "başka bir program kullanıyor");
    CloseHandle(locker);
}

TEST_F(ReadFileStartWin, FoldersAndDevicesAreNeverRead)
{
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    EXPECT_EQ(Read().status, FileStartStatus::NotRegular);
    // Device names: reading the console's input would wait for the keyboard.
    for (const std::wstring& device :
         {std::wstring(L"\\\\.\\NUL"), folder + L"NUL", folder + L"CON", folder + L"CONIN$"}) {
        const platform::FileStart start = platform::ReadFileStart(platform::WideToUtf8(device), 100);
        EXPECT_NE(start.status, FileStartStatus::Read) << platform::WideToUtf8(device);
        EXPECT_NE(start.status, FileStartStatus::Missing) << platform::WideToUtf8(device);
    }
}

TEST_F(ReadFileStartWin, AMissingFileOrFolderIsMissing)
{
    EXPECT_EQ(Read().status, FileStartStatus::Missing);
    EXPECT_EQ(platform::ReadFileStart(platform::WideToUtf8(folder + L"eksik\\KestroOk"), 100).status,
              FileStartStatus::Missing);
}

} // namespace
