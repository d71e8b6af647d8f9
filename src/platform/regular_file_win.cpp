#include "platform/error_text.h"
#include "platform/regular_file.h"
#include "platform/win_text.h"

#include <vector>
#include <windows.h>

namespace platform {

namespace {

constexpr DWORD IoChunk = 1 << 20;

FileStart WithStatus(FileStartStatus status)
{
    FileStart result;
    result.status = status;
    return result;
}

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

FileStart Failure(DWORD error)
{
    FileStart result;
    result.status = FileStartStatus::Failed;
    result.error = ErrorText(static_cast<int>(error));
    return result;
}

FileStart FailureOrMissing(DWORD error)
{
    return IsMissing(error) ? WithStatus(FileStartStatus::Missing) : Failure(error);
}

class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

AppendResult AppendFailure(DWORD error)
{
    return {AppendStatus::Failed, ErrorText(static_cast<int>(error))};
}

constexpr DWORD NotRegularAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;

// The security of a file for the user alone: full access for the user, the system and the
// administrators, as Windows gives the user's own registry key, and nothing inherited from the folder
// (where every user may read, or write).
class PrivateSecurity {
public:
    PrivateSecurity()
    {
        if (!UserSid() || !AddSid(WinLocalSystemSid, m_system) ||
            !AddSid(WinBuiltinAdministratorsSid, m_administrators))
            return;
        const PSID sids[] = {reinterpret_cast<TOKEN_USER*>(m_user.data())->User.Sid, m_system, m_administrators};
        DWORD aclSize = sizeof(ACL);
        for (PSID sid : sids)
            aclSize += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
        m_acl.resize(aclSize);
        auto* acl = reinterpret_cast<ACL*>(m_acl.data());
        if (!InitializeAcl(acl, aclSize, ACL_REVISION))
            return;
        for (PSID sid : sids)
            if (!AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid))
                return;
        if (!InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE) ||
            !SetSecurityDescriptorControl(&m_descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
            return;
        m_attributes.nLength = sizeof(m_attributes);
        m_attributes.lpSecurityDescriptor = &m_descriptor;
        m_attributes.bInheritHandle = FALSE;
        m_ready = true;
    }
    PrivateSecurity(const PrivateSecurity&) = delete;
    PrivateSecurity& operator=(const PrivateSecurity&) = delete;

    // The attributes to create a file with; empty when they could not be built.
    SECURITY_ATTRIBUTES* Attributes() { return m_ready ? &m_attributes : nullptr; }

private:
    bool UserSid()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return false;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        m_user.resize(size);
        const bool read = size > 0 && GetTokenInformation(token, TokenUser, m_user.data(), size, &size);
        CloseHandle(token);
        return read;
    }
    static bool AddSid(WELL_KNOWN_SID_TYPE type, BYTE (&sid)[SECURITY_MAX_SID_SIZE])
    {
        DWORD size = SECURITY_MAX_SID_SIZE;
        return CreateWellKnownSid(type, nullptr, sid, &size);
    }

    std::vector<BYTE> m_user; // TOKEN_USER with the user's SID behind it
    BYTE m_system[SECURITY_MAX_SID_SIZE] = {};
    BYTE m_administrators[SECURITY_MAX_SID_SIZE] = {};
    std::vector<BYTE> m_acl;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
    bool m_ready = false;
};

bool WriteAll(HANDLE file, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t left = bytes.size() - written;
        DWORD count = 0;
        if (!WriteFile(file, bytes.data() + written, left < IoChunk ? static_cast<DWORD>(left) : IoChunk, &count,
                       nullptr) ||
            count == 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

FileStart ReadFileStart(const std::string& path, std::size_t maxBytes)
{
    // Folders and devices are recognised before opening, and the open handle is checked again, since
    // the path may have been replaced in between: only a file on disk is read.
    const std::wstring widePath = Utf8ToWide(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FailureOrMissing(GetLastError());
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return WithStatus(FileStartStatus::NotRegular);

    const Handle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return FailureOrMissing(GetLastError());
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return WithStatus(FileStartStatus::NotRegular);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information))
        return Failure(GetLastError());
    if (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return WithStatus(FileStartStatus::NotRegular);

    FileStart result;
    result.status = FileStartStatus::Read;
    result.size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    result.bytes.resize(maxBytes);
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const std::size_t left = maxBytes - filled;
        const DWORD wanted = left < IoChunk ? static_cast<DWORD>(left) : IoChunk;
        DWORD count = 0;
        if (!ReadFile(file.get(), result.bytes.data() + filled, wanted, &count, nullptr))
            return Failure(GetLastError());
        if (count == 0)
            break;
        filled += count;
    }
    result.bytes.resize(filled);
    return result;
}

AppendResult AppendToRegularFile(const std::string& path, const std::string& header, const std::string& bytes)
{
    // What stands at the path is looked at before opening, so that no device is opened at all, and the
    // open handle again. FILE_FLAG_OPEN_REPARSE_POINT opens a symbolic link or junction that takes the
    // file's place meanwhile as itself, never its target, so that it is recognised and left alone; a
    // second name of the file (a hard link) shows in its link count. Writing only with FILE_APPEND_DATA
    // puts every write at the end.
    const std::wstring widePath = Utf8ToWide(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND)
            return AppendFailure(error);
    } else if (attributes & NotRegularAttributes) {
        return {AppendStatus::NotRegular, {}};
    }

    PrivateSecurity security;
    if (!security.Attributes())
        return AppendFailure(GetLastError());
    const Handle file(CreateFileW(widePath.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, security.Attributes(),
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return AppendFailure(GetLastError());
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return {AppendStatus::NotRegular, {}};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information))
        return AppendFailure(GetLastError());
    if ((information.dwFileAttributes & NotRegularAttributes) || information.nNumberOfLinks != 1)
        return {AppendStatus::NotRegular, {}};

    const bool empty = information.nFileSizeHigh == 0 && information.nFileSizeLow == 0;
    if (!WriteAll(file.get(), empty ? header + bytes : bytes))
        return AppendFailure(GetLastError());
    return {AppendStatus::Appended, {}};
}

} // namespace platform
