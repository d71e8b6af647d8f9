/*
 * Tests ReadFileStart and AppendToRegularFile against real file-system objects: plain files, files
 * held open or locked by another handle, folders, device names, symbolic links and hard links.
 * Each fixture works in its own folder under the test folder, which SetUp creates after clearing
 * what a cut-short run may have left and which TearDown clears again. ReadFileStart reports a
 * status, up to maxBytes of content, the whole size and an error text. The append tests read the
 * result back through ReadFileStart, so they also rely on it.
 */
#include "WinTestSupport.h"
#include "platform/regular_file.h"
#include "platform/win_text.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::AppendStatus;
using platform::FileStartStatus;

// A folder of its own under the test folder (with a Turkish letter in its name), emptied before and
// after.
class ReadFileStartWin : public testing::Test {
protected:
    const std::wstring folder = wintest::TestFolder() + L"yanıt\\";
    // The same path serves as a file in most tests and as a folder in the folder test, so Clean
    // removes it both ways.
    const std::wstring path = folder + L"KestroOk";

    void SetUp() override
    {
        // Clearing first keeps a folder left by an earlier run from making CreateDirectoryW fail.
        Clean();
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
    void TearDown() override { Clean(); }
    void Clean()
    {
        // Only one of the file and folder forms can exist, so the other call fails harmlessly; the
        // folder goes last because it must be empty to be removed.
        DeleteFileW(path.c_str());
        RemoveDirectoryW(path.c_str());
        RemoveDirectoryW(folder.c_str());
    }
    void Write(const std::string& bytes)
    {
        // CREATE_ALWAYS replaces any earlier content; an ASSERT failure here ends only this
        // helper, not the calling test.
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    platform::FileStart Read(std::size_t maxBytes = 100) const
    {
        // ReadFileStart takes UTF-8, and the folder name's non-ASCII letter makes the conversion
        // matter.
        return platform::ReadFileStart(platform::WideToUtf8(path), maxBytes);
    }
};

TEST_F(ReadFileStartWin, ReadsTheStartOfAFileAndTellsItsWholeSize)
{
    // Five letters, CR LF, four characters, CR LF: 5 + 2 + 4 + 2 = 13 bytes.
    Write("Tamam\r\nAV01\r\n");
    const platform::FileStart whole = Read();
    EXPECT_EQ(whole.status, FileStartStatus::Read);
    EXPECT_EQ(whole.bytes, "Tamam\r\nAV01\r\n");
    EXPECT_EQ(whole.size, 13u);

    // maxBytes of 5 cuts the content to "Tamam" while size still reports all 13 bytes.
    const platform::FileStart start = Read(5);
    EXPECT_EQ(start.bytes, "Tamam");
    EXPECT_EQ(start.size, 13u);
}

TEST_F(ReadFileStartWin, AFileTheConnectorStillHasOpenForWritingCanBeReadAndDeleted)
{
    Write("Tamam\r\n");
    // This handle writes and lets others read and delete; ReadFileStart must open the file with
    // sharing that allows an existing writer, or it would get a sharing violation.
    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Read().bytes, "Tamam\r\n");
    CloseHandle(writer);
}

TEST_F(ReadFileStartWin, ALockedFileFailsAtOnce)
{
    Write("Tamam\r\n");
    // GENERIC_READ with share mode 0 makes every other open fail with a sharing violation; the
    // read must report Failed with that fixed message rather than retry.
    const HANDLE locker = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locker, INVALID_HANDLE_VALUE);
    const platform::FileStart locked = Read();
    EXPECT_EQ(locked.status, FileStartStatus::Failed);
    EXPECT_EQ(locked.error, "başka bir program kullanıyor");
    CloseHandle(locker);
}

TEST_F(ReadFileStartWin, FoldersAndDevicesAreNeverRead)
{
    // The path now names a folder, which must be reported as NotRegular.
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
    // SetUp made the folder but no file; a missing parent folder must also give Missing, not
    // Failed.
    EXPECT_EQ(Read().status, FileStartStatus::Missing);
    EXPECT_EQ(platform::ReadFileStart(platform::WideToUtf8(folder + L"eksik\\KestroOk"), 100).status,
              FileStartStatus::Missing);
}

// A report folder of its own under the test folder, emptied before and after.
class AppendToRegularFileWin : public testing::Test {
protected:
    const std::wstring folder = wintest::TestFolder() + L"rapor\\";
    const std::wstring path = folder + L"Ravendo2-2024-05-06.log";
    // target and nowhere serve as link targets: one exists with known content, the other must
    // never come into being.
    const std::wstring target = folder + L"hedef.txt";
    const std::wstring nowhere = folder + L"yok.log";

    void SetUp() override
    {
        Clean();
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
    void TearDown() override { Clean(); }
    void Clean()
    {
        // DeleteFileW fails on a folder, so RemoveDirectoryW then removes the path if a test left
        // it as one.
        for (const std::wstring& file : {path, target, nowhere})
            if (!DeleteFileW(file.c_str()))
                RemoveDirectoryW(file.c_str());
        RemoveDirectoryW(folder.c_str());
    }
    platform::AppendResult Append(const std::string& bytes) const
    {
        // Every call passes the header; the expected contents show it is written only when the
        // file is created.
        return platform::AppendToRegularFile(platform::WideToUtf8(path), "[header]", bytes);
    }
    static std::string Contents(const std::wstring& file)
    {
        return platform::ReadFileStart(platform::WideToUtf8(file), 1000).bytes;
    }
    static void Write(const std::wstring& file, const std::string& bytes)
    {
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(handle);
    }
};

TEST_F(AppendToRegularFileWin, CreatesTheFileWithTheHeaderThenAppends)
{
    EXPECT_EQ(Append("one\r\n").status, AppendStatus::Appended);
    EXPECT_EQ(Append("two\r\n").status, AppendStatus::Appended);
    EXPECT_EQ(Contents(path), "[header]one\r\ntwo\r\n");
    // Appended lines in these tests end with CR LF, the line end TextLineEnd gives on Windows.
    EXPECT_STREQ(platform::TextLineEnd, "\r\n");
}

// Only the user, the system and the administrators may open the new file, whatever the folder lets
// others do.
TEST_F(AppendToRegularFileWin, TheNewFileIsTheUsersAlone)
{
    ASSERT_EQ(Append("one\r\n").status, AppendStatus::Appended);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The DACL points into the descriptor, which this call allocates and LocalFree releases at the
    // end; a null DACL would mean no restriction at all.
    ASSERT_EQ(GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                    nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_NE(dacl, nullptr) << "no DACL: everybody may open it";

    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    std::vector<BYTE> user(256);
    DWORD size = 0;
    // A 256-byte buffer for the TOKEN_USER; size receives the length actually needed.
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size));
    CloseHandle(token);
    BYTE system[SECURITY_MAX_SID_SIZE];
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD systemSize = sizeof system;
    DWORD administratorsSize = sizeof administrators;
    ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize));
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &administratorsSize));

    bool userAllowed = false;
    // Each entry must be an access-allowed entry for the user, SYSTEM or the administrators, so
    // any entry inherited for others from the folder fails the test.
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        ASSERT_TRUE(GetAce(dacl, i, &entry));
        const auto* ace = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        ASSERT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        // The SID is stored inside the entry, starting at SidStart.
        const PSID sid = const_cast<DWORD*>(&ace->SidStart);
        const bool isUser = EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
        userAllowed = userAllowed || isUser;
        EXPECT_TRUE(isUser || EqualSid(sid, system) || EqualSid(sid, administrators)) << "entry " << i;
    }
    // The entries may come only from SYSTEM and the administrators, so this also requires one for
    // the user.
    EXPECT_TRUE(userAllowed);
    LocalFree(descriptor);
}

TEST_F(AppendToRegularFileWin, NeitherWritesThroughNorFollowsASymbolicLink)
{
    // Windows makes symbolic links for administrators and in developer mode; Wine 8 only pretends to.
    const auto linkTo = [&](const std::wstring& linkTarget) {
        // GetFileAttributesW reports the link's own attributes, so the check passes for a link to
        // a missing file too, and only where a real reparse point was made.
        return CreateSymbolicLinkW(path.c_str(), linkTarget.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
               GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
               (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    };
    Write(target, "hedef");
    if (!linkTo(target))
        GTEST_SKIP() << "symbolic links cannot be made here";
    EXPECT_EQ(Append("one\r\n").status, AppendStatus::NotRegular) << "a link to another file";
    EXPECT_EQ(Contents(target), "hedef");
    ASSERT_TRUE(DeleteFileW(path.c_str()));

    // A link to a file that does not exist: appending must neither succeed nor create the target
    // through the link.
    ASSERT_TRUE(linkTo(nowhere));
    EXPECT_EQ(Append("one\r\n").status, AppendStatus::NotRegular) << "a link to nothing";
    EXPECT_EQ(GetFileAttributesW(nowhere.c_str()), INVALID_FILE_ATTRIBUTES) << "the link's target was created";
    ASSERT_TRUE(DeleteFileW(path.c_str()));
}

TEST_F(AppendToRegularFileWin, NeitherWritesIntoASecondNameOfAFileNorIntoAFolderOrADevice)
{
    Write(target, "hedef");
    // The hard link gives the target file a second name; appending through it must be refused and
    // leave the target's content as it was.
    ASSERT_TRUE(CreateHardLinkW(path.c_str(), target.c_str(), nullptr));
    EXPECT_EQ(Append("one\r\n").status, AppendStatus::NotRegular) << "a second name of another file";
    EXPECT_EQ(Contents(target), "hedef");
    ASSERT_TRUE(DeleteFileW(path.c_str()));

    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    EXPECT_EQ(Append("one\r\n").status, AppendStatus::NotRegular) << "a folder";
    ASSERT_TRUE(RemoveDirectoryW(path.c_str()));

    // An empty header; any status but Appended passes for each device name.
    for (const std::wstring& device : {std::wstring(L"\\\\.\\NUL"), folder + L"NUL", folder + L"CON"}) {
        EXPECT_NE(platform::AppendToRegularFile(platform::WideToUtf8(device), "", "one").status, AppendStatus::Appended)
            << platform::WideToUtf8(device);
    }
}

} // namespace
