/*
 * Runs the pharmacy database tool as its own process and checks its exit codes and what it writes.
 * The first run creates the database, the same arguments again give 1 and leave the data alone,
 * and a run without administrator arguments gives 2. A named connection then reads back the
 * administrator row, the password with its apostrophe included, and the its table.
 */
#include "db/DatabaseConnection.h"
#include "db/SqlQuery.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

int RunTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(MAKE_PHARMACY_DB_EXE, arguments);
    // A tool that has not finished within 20 seconds gives -1, which no expected exit code
    // matches.
    if (!tool.waitForFinished(20000))
        return -1;
    return tool.exitCode();
}

TEST(MakePharmacyDb, CreatesTheHostTablesOnceWithTheAdministratorGiven)
{
    TestEnvironment env;
    const QStringList arguments{"--admin", "Eczacı", "--password", "ş'1", env.DatabaseRoot(), "ECZANE", "Lorvane"};
    ASSERT_EQ(RunTool(arguments), 0);
    EXPECT_EQ(RunTool(arguments), 1); // an existing database is never overwritten
    EXPECT_EQ(RunTool({env.DatabaseRoot(), "ECZANE"}), 2);

    ASSERT_TRUE(OpenNamedConnection("check", {"ECZANE", "Lorvane", "", ""}).ok);
    {
        const QSqlDatabase db = QSqlDatabase::database("check");
        const StatementResult admins = RunStatement(db, "select kullanici_adi, sifre, yonetici from yonetici");
        ASSERT_EQ(admins.rows.size(), 1);
        EXPECT_EQ(admins.rows[0].value(0).toString(), "Eczacı");
        EXPECT_EQ(admins.rows[0].value(1).toString(), "ş'1");
        EXPECT_EQ(RunStatement(db, "select * from its where not (satturodeme = 1 and PerTur = 0)").rows.size(), 3);
    }
    CloseNamedConnection("check");
}

} // namespace
