/*
 * Reads the mode with stat, which follows symbolic links, and tests the group and other read bits.
 */
#include "platform/file_privacy.h"

#include <sys/stat.h>

namespace platform {

bool ReadableByOthers(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    return (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

} // namespace platform
