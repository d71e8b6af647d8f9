#include "WinTestSupport.h"
#include "platform/file_privacy.h"
#include "platform/win_text.h"

#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: the access-control declarations build on it.
#include <aclapi.h>

namespace {

// Gives the file exactly these entries, none inherited: the current user full control, and when
// asked everyone read access.
bool SetAccess(const std::wstring& path, bool everyoneReads)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    BYTE userBuffer[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)];
    DWORD size = 0;
    const bool gotUser = GetTokenInformation(token, TokenUser, userBuffer, sizeof userBuffer, &size);
    CloseHandle(token);
    if (!gotUser)
        return false;
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD everyoneSize = sizeof everyone;
    CreateWellKnownSid(WinWorldSid, nullptr, everyone, &everyoneSize);

    EXPLICIT_ACCESSW entries[2]{};
    entries[0].grfAccessPermissions = GENERIC_ALL;
    entries[0].grfAccessMode = SET_ACCESS;
    entries[0].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entries[0].Trustee.ptstrName = static_cast<LPWSTR>(reinterpret_cast<TOKEN_USER*>(userBuffer)->User.Sid);
    entries[1] = entries[0];
    entries[1].grfAccessPermissions = GENERIC_READ;
    entries[1].Trustee.ptstrName = static_cast<LPWSTR>(static_cast<void*>(everyone));
    PACL acl = nullptr;
    if (SetEntriesInAclW(everyoneReads ? 2 : 1, entries, nullptr, &acl) != ERROR_SUCCESS)
        return false;
    const DWORD status = SetNamedSecurityInfoW(const_cast<LPWSTR>(path.c_str()), SE_FILE_OBJECT,
                                               DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                               nullptr, acl, nullptr);
    LocalFree(acl);
    return status == ERROR_SUCCESS;
}

// How many entries the file's access list holds as the system reports it; -1 when it cannot be read.
int AccessEntryCount(const std::wstring& path)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return -1;
    const int count = dacl ? int(dacl->AceCount) : -1;
    LocalFree(descriptor);
    return count;
}

TEST(FilePrivacy, AnAccessListThatLetsEveryoneReadIsSeen)
{
    const std::wstring path = wintest::TestFolder() + L"cevap-izin.ini";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    const std::string utf8 = platform::WideToUtf8(path);

    ASSERT_TRUE(SetAccess(path, true));
    EXPECT_TRUE(platform::ReadableByOthers(utf8));
    ASSERT_TRUE(SetAccess(path, false));
    // Some Wine set-ups accept an access list but report one made from the file's Unix mode instead.
    const bool listKept = AccessEntryCount(path) == 1;
    if (listKept) {
        EXPECT_FALSE(platform::ReadableByOthers(utf8));
    }
    DeleteFileW(path.c_str());
    EXPECT_FALSE(platform::ReadableByOthers(utf8)); // gone: nothing to look at
    if (!listKept)
        GTEST_SKIP() << "this system does not keep the access list set on a file; the private case is not seen";
}

} // namespace
