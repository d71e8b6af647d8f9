#include "db/HostSwitchOver.h"

#include "db/SqlQuery.h"
#include "db/TableNames.h"

void SwitchHostSystemOver(const DatabaseConnection& connection)
{
    SqlQuery statement(connection);
    using namespace table_names;
    statement.SQL
        << QStringLiteral("update %1 set %2=1,%3=0").arg(SwitchOverTable, SwitchedOnColumn, SwitchedOffColumn);
    statement.ExecSQL();
}
