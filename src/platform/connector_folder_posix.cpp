/*
 * Locates the connector folder from the environment or the password database, and names the POSIX
 * path separator.
 */
#include "platform/connector_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string ConnectorFolder()
{
    if (const char* home = std::getenv("LORVANE_HOME"); home && *home)
        return home;
    std::string userHome;
    if (const char* home = std::getenv("HOME"); home && *home)
        userHome = home;
    else if (const passwd* entry = getpwuid(getuid()))
        userHome = entry->pw_dir;
    // With neither HOME nor a password entry, userHome stays empty and the result is "/Lorvane".
    return userHome + "/Lorvane";
}

char PathSeparator()
{
    return '/';
}

} // namespace platform
