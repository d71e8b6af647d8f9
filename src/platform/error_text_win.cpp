/*
 * Maps a few Windows error codes to short Turkish texts, with pairs such as file-not-found and
 * path-not-found sharing one text. Any other code becomes "hata" followed by its number:
 * ERROR_ACCESS_DENIED (5) gives the access text, and 87 gives "hata 87".
 */
#include "platform/error_text.h"

#include <windows.h>

namespace platform {

std::string ErrorText(int code)
{
    switch (code) {
    case ERROR_ACCESS_DENIED:
        return "erişim izni yok";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "bulunamadı";
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return "zaten var";
    case ERROR_INVALID_HANDLE:
        return "aynı adda başka türde bir nesne var";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "başka bir program kullanıyor";
    case ERROR_WRITE_PROTECT:
        return "yazmaya karşı korumalı";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "diskte yer kalmadı";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "bellek yetersiz";
    case ERROR_KEY_DELETED:
        return "kayıt defteri anahtarı silinmiş";
    default:
        return "hata " + std::to_string(code);
    }
}

} // namespace platform
