#include "db/HostSwitchOver.h"

#include "db/SqlQuery.h"

void SwitchHostSystemOver(SqlQuery& query)
{
    query.Close();
    query.Clear();
    query.SQL << QStringLiteral("update its set satturodeme=1,PerTur=0");
    query.ExecSQL();
}
