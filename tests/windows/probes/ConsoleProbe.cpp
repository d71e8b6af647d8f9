// A windowed program (no console of its own) that writes a Turkish line through WriteToConsole, or
// with the argument "show" through ShowCommandLineText as Ravendo2 --version does; exit code 0 when
// it was written, 1 when there was no console to write to or the text could not be written.
#include "platform/console_output.h"

#include <string>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int)
{
    const std::string text = "Kullanım: İĞÜŞÖÇ ığüşöç\n";
    if (std::wstring(arguments) == L"show")
        return platform::ShowCommandLineText(text, "ConsoleProbe") ? 0 : 1;
    return platform::WriteToConsole(text) ? 0 : 1;
}
