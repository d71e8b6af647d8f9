#include "platform/error_text.h"
#include "platform/regular_file.h"
#include "platform/win_text.h"

#include <windows.h>

namespace platform {

namespace {

constexpr DWORD ReadChunk = 1 << 20;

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
        const DWORD wanted = left < ReadChunk ? static_cast<DWORD>(left) : ReadChunk;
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

} // namespace platform
