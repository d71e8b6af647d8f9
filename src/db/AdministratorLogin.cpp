#include "db/AdministratorLogin.h"

bool AdministratorMatches(const QString&, const QString&)
{
    return false;
}
