#include "db/AdministratorLogin.h"

#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
#include "db/SqlQuery.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(AdministratorLogin, MatchesByTheTablesCollationAndBindsTheValues)
{
    TestEnvironment env;
    CreateTestPharmacy(env);
    TestRunObjects module(env);
    ASSERT_TRUE(module.ConnectAndPrepare());
    const DatabaseConnection& connection = module.databaseStore.Connection;
    RunStatement(connection.Database(), "insert into yonetici values ('Işık', 'a''b', null)");

    const struct {
        const char* user;
        const char* password;
        bool matches;
    } cases[] = {
        {"admin", "1234", true},
        {"ADMİN", "1234  ", true}, // the text collation: Turkish letter case, trailing
                                   // blanks
        {"ADMIN", "1234", false},  // I is the capital of ı
        {"admin", "12345", false},
        {"ışık", "a'b", true},
        {"admin", "x') or ('1'='1", false},
        {"admin' --", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdministratorMatches(connection, QString::fromUtf8(c.user), QString::fromUtf8(c.password)), c.matches)
            << c.user << " / " << c.password;

    RunStatement(connection.Database(), "drop table yonetici");
    EXPECT_THROW(AdministratorMatches(connection, "admin", "1234"), DatabaseError);
}

} // namespace
