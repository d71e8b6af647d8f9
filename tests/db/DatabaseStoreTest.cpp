/*
 * Tests DatabaseStore on the embedded SQLite backend. Connect opens the pharmacy database from
 * connection values. Prepare creates or upgrades the Incenico and IncenicoKSM tables and opens the
 * Registers list over Incenico, and ExecuteStatement runs raw text. Each test builds its own run
 * objects on a fresh test pharmacy, with Connect before Prepare and Prepare before the list is
 * read. SqliteProbe is attached to the open connection to record the statements sent or to refuse
 * schema changes.
 */
#include "db/DatabaseStore.h"

#include "SqliteProbe.h"
#include "db/DatabaseError.h"
#include "db/SqlQuery.h"
#ifndef _WIN32
#include "support/FileAccessAsOwner.h"
#endif
#include "support/QtPrinting.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {

// The pharmacy database of a store, past the program.
QSqlDatabase Pharmacy(const DatabaseStore& store)
{
    return store.Connection.Database();
}

QStringList ColumnsOf(const DatabaseStore& store, const QString& table)
{
    QStringList names;
    for (const QSqlRecord& row : RunStatement(Pharmacy(store), "pragma table_info(" + table + ")").rows)
        names << row.value("name").toString();
    return names;
}

// Returns the CREATE text SQLite stored for the table, or an empty string when no row matches,
// since value(0) of a missing row is invalid.
QString StoredDdl(const DatabaseStore& store, const QString& table)
{
    return RunStatement(Pharmacy(store), "select sql from sqlite_master where name = '" + table + "'")
        .rows.value(0)
        .value(0)
        .toString();
}

// Each test gets its own environment and a new test pharmacy; file holds the path of its database
// file.
class DatabaseStoreTest : public testing::Test {
protected:
    TestEnvironment env;
    QString file = CreateTestPharmacy(env);
};

TEST_F(DatabaseStoreTest, NewDatabaseGetsBothTablesExactlyAndAnOpenEmptyRegisterList)
{
    TestRunObjects run(env);
    DatabaseStore& store = run.databaseStore;
    ASSERT_TRUE(store.Connect(run.runContext.Settings.Values()));
    SqliteProbe probe(Pharmacy(store));
    // Recording starts after Connect, so only Prepare's statements are captured.
    probe.RecordStatements();
    store.Prepare();
    const QStringList sent = probe.statements;

    EXPECT_EQ(ColumnsOf(store, "Incenico"),
              (QStringList{"SeriNo", "Durumu", "TumBil", "KIS1", "KIS2", "KIS3", "KIS4", "KIS5", "KIS6"}));
    EXPECT_EQ(ColumnsOf(store, "IncenicoKSM"), (QStringList{"id", "adi", "KDV"}));
    // The statements reach the database line for line, tabs and the blank after the KDV column included.
    EXPECT_EQ(StoredDdl(store, "IncenicoKSM"), "CREATE TABLE [IncenicoKSM] (\r\n"
                                               "\t[id] [int],\r\n"
                                               "\t[adi] [varchar] (24) COLLATE Turkish_CI_AS NULL ,\r\n"
                                               "\t[KDV] [varchar] (2) COLLATE Turkish_CI_AS NULL \r\n"
                                               ")");
    // There are four statements: Incenico in its five-category form, the ALTER adding KIS6, the
    // IncenicoKSM creation that StoredDdl checks above, and the select that opens the register
    // list.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0], "CREATE TABLE [Incenico] (\r\n"
                       "\t[SeriNo] [varchar] (100) COLLATE Turkish_CI_AS NULL ,\r\n"
                       "\t[Durumu] [varchar] (10) COLLATE Turkish_CI_AS NULL ,\r\n"
                       "\t[TumBil] [varchar] (1) COLLATE Turkish_CI_AS NULL ,\r\n"
                       "\t[KIS1] [int],\r\n\t[KIS2] [int],\r\n\t[KIS3] [int],\r\n\t[KIS4] [int],\r\n"
                       "\t[KIS5] [int]\r\n"
                       ")");
    // A new Incenico is widened by the same ALTER an older table gets, so new and old databases
    // end with the same nine columns.
    EXPECT_EQ(sent[1], "ALTER TABLE Incenico ADD KIS6 INT");
    EXPECT_EQ(sent[3], "select * from Incenico");

    const RegisterList& registers = store.Registers;
    // An empty table still gives an active list, with no current row (-1) and all nine columns.
    EXPECT_TRUE(registers.Active());
    EXPECT_EQ(registers.RecordCount(), 0);
    EXPECT_EQ(registers.CurrentRow(), -1);
    EXPECT_EQ(registers.columnCount(), 9);
}

// The register list cannot open on a new database whose file is write-protected; the error names the
// real cause, not the table that is missing because of it.
TEST_F(DatabaseStoreTest, WriteProtectedDatabaseFileSaysSo)
{
    // The file is made read-only for everyone before the store opens it.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
#ifdef _WIN32
    // The read-only attribute binds an administrator too; Wine run by root does not keep it.
    if (QFile probe(file); probe.open(QIODevice::ReadWrite))
        GTEST_SKIP() << "this system lets the test write a write-protected file";
#else
    const FileAccessAsOwner asOwner; // root, whom permissions do not stop, is held back
#endif
    TestRunObjects run(env);
    ASSERT_TRUE(run.databaseStore.Connect(run.runContext.Settings.Values()));
    try {
        run.databaseStore.Prepare();
        FAIL() << "prepared";
    } catch (const std::exception& error) {
        // The message names the read-only file, not the missing-table error the following select
        // would raise.
        EXPECT_EQ(std::string(error.what()),
                  ("Veritabanı dosyası salt okunur, Incenico tablosu oluşturulamadı: " + file).toStdString());
    }
}

TEST_F(DatabaseStoreTest, LaterStartsKeepTheRowsAndAnOldTableGainsKis6)
{
    {
        TestRunObjects first(env);
        DatabaseStore& store = first.databaseStore;
        ASSERT_TRUE(store.Connect(first.runContext.Settings.Values()));
        // The table as an older version left it: five categories and a row.
        RunStatement(Pharmacy(store), "CREATE TABLE [Incenico] ([SeriNo] [varchar] (100) COLLATE Turkish_CI_AS NULL ,"
                                      "[Durumu] [varchar] (10) COLLATE Turkish_CI_AS NULL ,"
                                      "[TumBil] [varchar] (1) COLLATE Turkish_CI_AS NULL ,"
                                      "[KIS1] [int],[KIS2] [int],[KIS3] [int],[KIS4] [int],[KIS5] [int])");
        // This row sets only KIS1 among the categories, to show that rows survive the ALTER.
        RunStatement(Pharmacy(store),
                     "insert into Incenico (SeriNo, Durumu, TumBil, KIS1) values ('AB123', 'Aktif', '1', 4)");
        store.Prepare();
        EXPECT_EQ(ColumnsOf(store, "Incenico").last(), "KIS6");
        // Appended through the list, the row is stored in the database, so the second run reads
        // it.
        store.Registers.AppendRecord({{"SeriNo", "CD456"}, {"Durumu", "Aktif"}, {"TumBil", "1"}});
    }
    // A fresh run on the same file; Prepare must neither recreate the table nor lose rows.
    TestRunObjects second(env);
    ASSERT_TRUE(second.ConnectAndPrepare());
    const RegisterList& registers = second.databaseStore.Registers;
    ASSERT_EQ(registers.RecordCount(), 2);
    // When reopened with rows the list starts on the first row, and a NULL KIS6 reads as an empty
    // string.
    EXPECT_EQ(registers.CurrentRow(), 0);
    EXPECT_EQ(registers.FieldByName("SeriNo"), "AB123");
    EXPECT_EQ(registers.FieldByName("KIS1"), "4");
    EXPECT_EQ(registers.FieldByName("KIS6"), "");
    EXPECT_EQ(registers.data(registers.index(1, 0)).toString(), "CD456");
}

TEST_F(DatabaseStoreTest, WithoutTheRightToCreateTablesExistingTablesAreEnough)
{
    {
        TestRunObjects first(env);
        ASSERT_TRUE(first.ConnectAndPrepare());
    }
    TestRunObjects second(env);
    DatabaseStore& store = second.databaseStore;
    ASSERT_TRUE(store.Connect(second.runContext.Settings.Values()));
    SqliteProbe probe(Pharmacy(store));
    // The first run already created both tables, so Prepare must succeed without any CREATE or
    // ALTER.
    probe.DenySchemaChanges();
    EXPECT_NO_THROW(store.Prepare());
    EXPECT_TRUE(store.Registers.Active());
}

TEST_F(DatabaseStoreTest, RegisterListThatCannotOpenEndsThePreparationWithTheDatabaseMessage)
{
    TestRunObjects run(env);
    DatabaseStore& store = run.databaseStore;
    ASSERT_TRUE(store.Connect(run.runContext.Settings.Values()));
    SqliteProbe probe(Pharmacy(store));
    // Here the tables do not exist and cannot be made, so Prepare ends with a DatabaseError
    // carrying SQLite's message.
    probe.DenySchemaChanges();
    try {
        store.Prepare();
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_STREQ(error.what(), "no such table: Incenico");
    }
}

TEST_F(DatabaseStoreTest, ConnectWithAnEmptyValueLeavesTheConnectionAlone)
{
    TestRunObjects run(env);
    DatabaseStore& store = run.databaseStore;
    const ConnectionValues stored = run.runContext.Settings.Values();
    ASSERT_TRUE(store.Connect(stored));
    // Each pass empties one of the four fields and also names another database, so a Connect that
    // went through would change DatabaseName.
    for (QString ConnectionValues::*value : {&ConnectionValues::server, &ConnectionValues::database,
                                             &ConnectionValues::user, &ConnectionValues::password}) {
        ConnectionValues values = stored;
        values.database = "Baska";
        values.*value = "";
        EXPECT_FALSE(store.Connect(values));
        EXPECT_TRUE(store.Connection.Connected());
        EXPECT_EQ(store.Connection.DatabaseName, "Lorvane");
    }
    // Tur is not looked at.
    run.runContext.Settings.computerKind = "";
    EXPECT_TRUE(store.Connect(run.runContext.Settings.Values()));
}

TEST_F(DatabaseStoreTest, ConnectFailsQuietlyForAServerThatDoesNotExist)
{
    TestRunObjects run(env);
    ConnectionValues values = run.runContext.Settings.Values();
    values.server = "YOK";
    // A missing server returns false rather than throwing, and leaves no connection open.
    EXPECT_FALSE(run.databaseStore.Connect(values));
    EXPECT_FALSE(run.databaseStore.Connection.Connected());
}

TEST_F(DatabaseStoreTest, ExecuteStatementSendsTheTextUnchangedAndLetsErrorsThrough)
{
    TestRunObjects run(env);
    ASSERT_TRUE(run.ConnectAndPrepare());
    DatabaseStore& store = run.databaseStore;
    SqliteProbe probe(Pharmacy(store));
    probe.RecordStatements();
    // The trailing CR LF and tab must reach SQLite unchanged.
    const QString text = "update its set satturodeme=1,PerTur=0 \r\n\t";
    store.ExecuteStatement(text);
    EXPECT_EQ(probe.statements, QStringList{text});
    probe.statements.clear();
    // Every row of its must now hold satturodeme 1 and PerTur 0; the pair is checked as the single
    // number 10.
    for (const QSqlRecord& row : RunStatement(Pharmacy(store), "select satturodeme, PerTur from its").rows)
        EXPECT_EQ(row.value(0).toInt() * 10 + row.value(1).toInt(), 10);

    // A database error, here a missing table, passes through as DatabaseError.
    EXPECT_THROW(store.ExecuteStatement("update yok set a=1"), DatabaseError);
}

} // namespace
