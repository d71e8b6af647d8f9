/*
 * Builds the statements that create the program's tables from the shared table and column names.
 * Each statement is a list of lines that runs through its own query. A failure is swallowed, so
 * every statement is tried whatever happened before it. The same run therefore both creates a
 * fresh schema and adds the sixth category column to a table that lacks it.
 */
#include "db/IntegrationTables.h"

#include "db/SqlQuery.h"
#include "db/TableNames.h"

#include <exception>

QList<QStringList> IntegrationTableStatements()
{
    using namespace table_names;
    const QStringList& choice = DepartmentChoices;
    // The ALTER must follow the CREATE. On a fresh database the CREATE makes five category columns
    // and the ALTER adds the sixth. On an existing table the CREATE fails and the ALTER still
    // runs.
    return {
        {QStringLiteral("CREATE TABLE [%1] (").arg(Registers),
         QStringLiteral("\t[%1] [varchar] (100) COLLATE Turkish_CI_AS NULL ,").arg(SerialNumber),
         QStringLiteral("\t[%1] [varchar] (10) COLLATE Turkish_CI_AS NULL ,").arg(Status),
         QStringLiteral("\t[%1] [varchar] (1) COLLATE Turkish_CI_AS NULL ,").arg(AllInformation),
         QStringLiteral("\t[%1] [int],").arg(choice[0]), QStringLiteral("\t[%1] [int],").arg(choice[1]),
         QStringLiteral("\t[%1] [int],").arg(choice[2]), QStringLiteral("\t[%1] [int],").arg(choice[3]),
         QStringLiteral("\t[%1] [int]").arg(choice[4]), QStringLiteral(")")},
        {QStringLiteral("ALTER TABLE %1 ADD %2 INT").arg(Registers, choice[5])},
        {QStringLiteral("CREATE TABLE [%1] (").arg(Departments), QStringLiteral("\t[%1] [int],").arg(DepartmentId),
         QStringLiteral("\t[%1] [varchar] (24) COLLATE Turkish_CI_AS NULL ,").arg(DepartmentName),
         QStringLiteral("\t[%1] [varchar] (2) COLLATE Turkish_CI_AS NULL ").arg(DepartmentTax), QStringLiteral(")")},
    };
}

void CreateIntegrationTables(const DatabaseConnection& connection)
{
    for (const QStringList& lines : IntegrationTableStatements()) {
        // A fresh query per statement means no lines or bound values carry over from the one
        // before.
        SqlQuery statement(connection);
        statement.SQL = lines;
        // Only std::exception is caught, which covers the DatabaseError a failing statement
        // throws.
        try {
            statement.ExecSQL();
        } catch (const std::exception&) {
        }
    }
}
