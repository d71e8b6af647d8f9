/*
 * Checks AdministratorMatches against the yonetici table of a prepared test pharmacy. Matching
 * follows the table's Turkish case-insensitive collation, values are bound rather than pasted into
 * SQL, and a missing table throws DatabaseError instead of reading as a mismatch.
 */
#include "db/AdministratorLogin.h"

#include "app/RunContext.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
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
    // Adds an administrator whose password holds a quote, so quoted text must match as plain data.
    RunStatement(TheDatabaseStore->Connection.Database(), "insert into yonetici values ('Işık', 'a''b', null)");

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
        EXPECT_EQ(AdministratorMatches(QString::fromUtf8(c.user), QString::fromUtf8(c.password)), c.matches)
            << c.user << " / " << c.password;

    // With the table gone the query fails, and the failure surfaces as an exception, not as false.
    RunStatement(TheDatabaseStore->Connection.Database(), "drop table yonetici");
    EXPECT_THROW(AdministratorMatches("admin", "1234"), DatabaseError);
}

} // namespace
