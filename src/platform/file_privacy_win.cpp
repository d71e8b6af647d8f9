/*
 * Decides from a file's access list whether other users may read it. It fetches the list and scans
 * its allow entries for one that both grants reading and names one of three well-known groups.
 */
#include "platform/file_privacy.h"
#include "platform/win_text.h"

#include <windows.h>
// windows.h first: the access-control declarations build on it.
#include <aclapi.h>

namespace platform {

namespace {

// The groups that stand for "other users": everyone, the machine's users, every signed-in user.
bool IsEveryoneGroup(PSID sid)
{
    // Each group's SID is built without a domain into a stack buffer large enough for any SID,
    // then compared; a failed build just moves on to the next group.
    const WELL_KNOWN_SID_TYPE groups[] = {WinWorldSid, WinBuiltinUsersSid, WinAuthenticatedUserSid};
    for (const WELL_KNOWN_SID_TYPE group : groups) {
        BYTE buffer[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof buffer;
        if (CreateWellKnownSid(group, nullptr, buffer, &size) && EqualSid(sid, buffer))
            return true;
    }
    return false;
}

bool GrantsReading(ACCESS_MASK mask)
{
    // Any one of these bits counts: reading the data, generic read or full access.
    return (mask & (FILE_READ_DATA | GENERIC_READ | GENERIC_ALL)) != 0;
}

} // namespace

bool ReadableByOthers(const std::string& path)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(Utf8ToWide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    // A null list after a successful call means the file has no list, not a failure; the loop then
    // does not run, so dacl is never dereferenced.
    bool readable = dacl == nullptr; // no access list: everyone may do everything
    for (DWORD index = 0; !readable && index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(dacl, index, &entry))
            continue;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // Only plain allow entries that apply to the file itself are examined.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0)
            continue;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        readable = GrantsReading(allowed->Mask) && IsEveryoneGroup(reinterpret_cast<PSID>(&allowed->SidStart));
    }
    // The list points into the descriptor, so the descriptor is freed only after the loop.
    LocalFree(descriptor);
    return readable;
}

} // namespace platform
