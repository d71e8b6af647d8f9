// A windowed program (no console of its own) that reports through a console session as the set-up
// from an answer file does: a line, a password asked for, and the password's length.
#include "platform/console_session.h"

#include <string>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    platform::ConsoleSession console;
    if (!console.WriteLine("Bağlantı ayarları kaydedildi: İĞÜŞÖÇ"))
        return 1;
    const std::optional<std::string> secret = console.ReadSecretLine("Yönetici şifresi: ");
    console.WriteLine(secret ? "şifre: " + *secret : std::string("şifre yok"));
    return 0;
}
