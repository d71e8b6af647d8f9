// Holds a Wine session open for a whole test run (tests/windows/wine-session): while this program
// runs, Wine's server, its services and the desktop stay up, so that each test program of the
// prefix does not start them again.
//   SessionHolder hold   attaches to the desktop, says "ready" on its output, and waits until told
//                        to end, an hour at most
//   SessionHolder end    tells the holder of this prefix to end
// Win32 and the standard library only.
#include <cstdio>
#include <cwchar>
#include <windows.h>

namespace {

constexpr wchar_t kEndEvent[] = L"Local\\RavendoWineSessionEnd";
// A run that is cut short never says "end": its holder does not keep the prefix busy for long.
constexpr DWORD kLongestHoldMs = 60 * 60 * 1000;

// The desktop is up (or held by another holder): tests may start.
void SayReady()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

int Hold()
{
    HANDLE end = CreateEventW(nullptr, TRUE, FALSE, kEndEvent);
    if (end == nullptr) {
        std::fwprintf(stderr, L"SessionHolder: no event (error %lu)\n", GetLastError());
        return 1;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(end);
        SayReady(); // another holder keeps the session
        return 0;
    }
    // Wine keeps the desktop while a process is attached to it, and its services while any process
    // runs. The desktop is started by the first program that needs it, and takes that program's
    // error output with it: started here, it never holds a test's output open.
    GetDesktopWindow();
    SayReady();
    WaitForSingleObject(end, kLongestHoldMs);
    CloseHandle(end);
    return 0;
}

int End()
{
    HANDLE end = OpenEventW(EVENT_MODIFY_STATE, FALSE, kEndEvent);
    if (end == nullptr)
        return 0; // nothing holds the session
    SetEvent(end);
    CloseHandle(end);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wcscmp(argv[1], L"hold") == 0)
        return Hold();
    if (argc == 2 && std::wcscmp(argv[1], L"end") == 0)
        return End();
    std::fwprintf(stderr, L"usage: SessionHolder hold|end\n");
    return 2;
}
