// A windowed program (no console of its own) that writes a Turkish line through WriteToConsole;
// exit code 0 when it was written, 1 when there was no console to write to.
#include "platform/console_output.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return platform::WriteToConsole("Kullanım: İĞÜŞÖÇ ığüşöç\n") ? 0 : 1;
}
