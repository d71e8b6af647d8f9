/*
 * Sets the switched-on column to 1 and the switched-off column to 0 in every row of the
 * switch-over table.
 */
#include "db/HostSwitchOver.h"

#include "db/SqlQuery.h"
#include "db/TableNames.h"

void SwitchHostSystemOver(SqlQuery& query)
{
    query.Close();
    query.Clear();
    using namespace table_names;
    query.SQL << QStringLiteral("update %1 set %2=1,%3=0").arg(SwitchOverTable, SwitchedOnColumn, SwitchedOffColumn);
    query.ExecSQL();
}
