/*
 * Checks a Turkish case-insensitive, accent-sensitive string comparison in two ways. The first
 * test runs a table of string pairs, each compared in both orders. The second registers the
 * collation on SQLite and runs SQL Server-style DDL, an equality search and a sort through it.
 * That test uses its own named connection in a temporary folder and removes the connection only
 * after the inner block has dropped every QSqlDatabase and QSqlQuery that refers to it.
 */
#include "db/TurkishCollation.h"

#include "db/SqliteCollation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reduces any comparison result to -1, 0 or 1, because the compare function may return any
// magnitude; for example, -7 gives 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

struct Comparison {
    const char* left;
    const char* right;
    int expected; // sign of the comparison
};

TEST(TurkishCollation, ComparesLikeSqlServerTurkishCaseInsensitiveAccentSensitive)
{
    const Comparison cases[] = {
        {"IŞIK", "ışık  ", 0}, // Turkish pairs and trailing blanks
        {"IŞIK", "isik", -1},  // I is ı, which sorts before i
        {"İSTANBUL", "istanbul", 0},
        {"ISTANBUL", "istanbul", -1}, // I is the capital of ı, not of i
        {"ÇĞÖÜŞ", "çğöüş", 0},
        {"abc", "ABC", 0},
        {"şeker", "seker", 1}, // accents count
        {"cz", "ça", -1},      // ç is a letter of its own after c
        {"hz", "ıa", -1},      // h < ı < i
        {"ıa", "iz", -1},
        {"gz", "ğa", -1},
        {"ğz", "ha", -1},
        {"abc", "abc d", -1},
        {" abc", "abc", -1}, // leading blanks count
        {"abc\t", "abc", 1}, // only blanks are trailing padding
        {"", "   ", 0},
        {"ÉCOLE", "école", 0}, // Latin-1 letters fold too
        {"Œuvre", "œuvre", 0},
        {"\xff\xfe", "\xff\xfe", 0}, // invalid UTF-8 still compares consistently
        {"\xff", "a", 1},
    };
    // Each pair is checked in both orders, so a pair expected to give -1 must give +1 when
    // reversed, and a pair expected to give 0 must stay 0.
    for (const Comparison& c : cases) {
        // Labels any failure with the pair being compared, since the loop body is the same for
        // every case.
        SCOPED_TRACE(std::string(c.left) + " <> " + c.right);
        EXPECT_EQ(Sign(CompareTurkishCI_AS(c.left, c.right)), c.expected);
        EXPECT_EQ(Sign(CompareTurkishCI_AS(c.right, c.left)), -c.expected);
    }
}

TEST(TurkishCollation, RegisteredOnSqliteRunsServerDdlAndComparisonsUnchanged)
{
    QTemporaryDir folder;
    {
        // A named connection keeps this test apart from the default connection; the same name is
        // passed to removeDatabase below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("collation"));
        db.setDatabaseName(folder.filePath(QStringLiteral("t.sqlite3")));
        ASSERT_TRUE(db.open());
        // Registration must come after open and before the table that names Turkish_CI_AS is
        // created and queried.
        ASSERT_TRUE(RegisterTurkishCollation(db));
        QSqlQuery query(db);
        // The DDL keeps the server script's CR LF, tab, bracketed type and trailing blank, so it
        // shows that such text runs on SQLite as it is.
        ASSERT_TRUE(
            query.exec(QStringLiteral("CREATE TABLE [T] (\r\n\t[Ad] [varchar] (24) COLLATE Turkish_CI_AS NULL \r\n)")))
            << query.lastError().text().toStdString();
        // Five rows; "ışık  " keeps its two trailing blanks in the stored value.
        for (const char* name : {"ışık  ", "ISIK", "şeker", "Seker", "çay"}) {
            query.prepare(QStringLiteral("insert into T values (:n)"));
            query.bindValue(QStringLiteral(":n"), QString::fromUtf8(name));
            ASSERT_TRUE(query.exec());
        }
        // Reuses the one query and returns the stored text of every row equal to the value under
        // the column's collation.
        const auto matches = [&](const char* value) {
            query.prepare(QStringLiteral("select Ad from T where Ad = :v"));
            query.bindValue(QStringLiteral(":v"), QString::fromUtf8(value));
            EXPECT_TRUE(query.exec());
            QStringList found;
            while (query.next())
                found << query.value(0).toString();
            return found;
        };
        EXPECT_EQ(matches("IŞIK"), QStringList{QStringLiteral("ışık  ")});
        EXPECT_EQ(matches("isik"), QStringList());
        // Accent sensitivity keeps "şeker" out: only "Seker" equals "SEKER".
        EXPECT_EQ(matches("SEKER"), QStringList{QStringLiteral("Seker")});

        ASSERT_TRUE(query.exec(QStringLiteral("select Ad from T order by Ad")));
        QStringList order;
        while (query.next())
            order << query.value(0).toString();
        // ç sorts after c, and ISIK (ısık) sorts before ışık because s comes before ş. Seker then
        // precedes şeker for the same reason.
        EXPECT_EQ(order, (QStringList{"çay", "ISIK", "ışık  ", "Seker", "şeker"}));
    }
    // Called after the block so that no QSqlDatabase or QSqlQuery still refers to the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("collation"));
}

} // namespace
