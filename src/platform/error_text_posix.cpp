/*
 * Maps a few errno values to short Turkish texts, with related codes sharing one text. Any other
 * code falls back to "hata" followed by its number, for instance "hata 42".
 */
#include "platform/error_text.h"

#include <cerrno>

namespace platform {

std::string ErrorText(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return "erişim izni yok";
    case ENOENT:
        return "bulunamadı";
    case EEXIST:
        return "zaten var";
    case ENOTDIR:
        return "yolda klasör olmayan bir öğe var";
    case EISDIR:
        return "bir klasör";
    case ELOOP:
        return "sembolik bağlantı";
    case EROFS:
        return "dosya sistemi salt okunur";
    case ENOSPC:
        return "diskte yer kalmadı";
    case EDQUOT:
        return "disk kotası doldu";
    case ENAMETOOLONG:
        return "yol çok uzun";
    case EIO:
        return "giriş/çıkış hatası";
    default:
        return "hata " + std::to_string(code);
    }
}

} // namespace platform
