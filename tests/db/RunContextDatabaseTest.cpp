/*
 * Covers the run context's connect and prepare steps on the SQLite test pharmacy. These include
 * creating or upgrading the register and department tables, opening the register list, and the
 * messages given when the file is write-protected or schema changes are refused. A SqliteProbe on
 * the store's connection either records the statements sent or denies schema changes. Helpers read
 * column lists and stored DDL back from SQLite. Tests of a later start build the first
 * TestRunObjects in an inner block, so it is destroyed before the second is built.
 */
#include "SqliteProbe.h"
#include "app/RunContext.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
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

QSqlDatabase Pharmacy()
{
    // The store's connection, usable only while a TestRunObjects exists.
    return TheDatabaseStore->Connection.Database();
}

QStringList ColumnsOf(const QString& table)
{
    QStringList names;
    for (const QSqlRecord& row : RunStatement(Pharmacy(), "pragma table_info(" + table + ")").rows)
        names << row.value("name").toString();
    return names;
}

QString StoredDdl(const QString& table)
{
    // For an unknown table, value(0) on the empty row list gives a default record, so the result
    // is an empty string.
    return RunStatement(Pharmacy(), "select sql from sqlite_master where name = '" + table + "'")
        .rows.value(0)
        .value(0)
        .toString();
}

// The fixture only creates the database file, and each test chooses which steps to run.
class RunContextDatabaseTest : public testing::Test {
protected:
    TestEnvironment env;
    QString file = CreateTestPharmacy(env);
};

TEST_F(RunContextDatabaseTest, NewDatabaseGetsBothTablesExactlyAndAnOpenEmptyRegisterList)
{
    TestRunObjects module(env);
    ASSERT_TRUE(TheRunContext->ConnectDatabase());
    SqliteProbe probe(Pharmacy());
    // Recording starts after connecting, so only PrepareDatabase's statements are captured.
    probe.RecordStatements();
    TheRunContext->PrepareDatabase();
    const QStringList sent = probe.statements;

    EXPECT_EQ(ColumnsOf("Incenico"),
              (QStringList{"SeriNo", "Durumu", "TumBil", "KIS1", "KIS2", "KIS3", "KIS4", "KIS5", "KIS6"}));
    EXPECT_EQ(ColumnsOf("IncenicoKSM"), (QStringList{"id", "adi", "KDV"}));
    // The statements reach the database line for line, tabs and the blank after the KDV column included.
    EXPECT_EQ(StoredDdl("IncenicoKSM"), "CREATE TABLE [IncenicoKSM] (\r\n"
                                        "\t[id] [int],\r\n"
                                        "\t[adi] [varchar] (24) COLLATE Turkish_CI_AS NULL ,\r\n"
                                        "\t[KDV] [varchar] (2) COLLATE Turkish_CI_AS NULL \r\n"
                                        ")");
    // Four statements are sent. The first creates Incenico with five categories, the second adds
    // KIS6, and the last is the register list's select.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0], "CREATE TABLE [Incenico] (\r\n"
                       "\t[SeriNo] [varchar] (100) COLLATE Turkish_CI_AS NULL ,\r\n"
                       "\t[Durumu] [varchar] (10) COLLATE Turkish_CI_AS NULL ,\r\n"
                       "\t[TumBil] [varchar] (1) COLLATE Turkish_CI_AS NULL ,\r\n"
                       "\t[KIS1] [int],\r\n\t[KIS2] [int],\r\n\t[KIS3] [int],\r\n\t[KIS4] [int],\r\n"
                       "\t[KIS5] [int]\r\n"
                       ")");
    // Even on a new database, KIS6 comes from a separate ALTER after the create.
    EXPECT_EQ(sent[1], "ALTER TABLE Incenico ADD KIS6 INT");
    EXPECT_EQ(sent[3], "select * from Incenico");

    const RegisterList& registers = TheDatabaseStore->Registers;
    EXPECT_TRUE(registers.Active());
    EXPECT_EQ(registers.RecordCount(), 0);
    // An open but empty list has no current row, which is -1, and still has all nine columns.
    EXPECT_EQ(registers.CurrentRow(), -1);
    EXPECT_EQ(registers.columnCount(), 9);
}

// The register list cannot open on a new database whose file is write-protected; the error names the
// real cause, not the table that is missing because of it.
TEST_F(RunContextDatabaseTest, WriteProtectedDatabaseFileSaysSo)
{
    // Write permission is removed for everyone, so SQLite can only read the file.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
#ifdef _WIN32
    // The read-only attribute binds an administrator too; Wine run by root does not keep it.
    if (QFile probe(file); probe.open(QIODevice::ReadWrite))
        GTEST_SKIP() << "this system lets the test write a write-protected file";
#else
    const FileAccessAsOwner asOwner; // root, whom permissions do not stop, is held back
#endif
    TestRunObjects module(env);
    // Connecting still succeeds on a read-only file. Only the table creation fails.
    ASSERT_TRUE(TheRunContext->ConnectDatabase());
    try {
        TheRunContext->PrepareDatabase();
        FAIL() << "prepared";
    } catch (const std::exception& error) {
        // The message names the read-only file and its path instead of the missing table.
        EXPECT_EQ(std::string(error.what()),
                  ("Veritabanı dosyası salt okunur, Incenico tablosu oluşturulamadı: " + file).toStdString());
    }
}

TEST_F(RunContextDatabaseTest, LaterStartsKeepTheRowsAndAnOldTableGainsKis6)
{
    {
        // The first start lives in this block, so it is gone before the second start.
        TestRunObjects first(env);
        ASSERT_TRUE(TheRunContext->ConnectDatabase());
        // The table as an older version left it: five categories and a row.
        RunStatement(Pharmacy(), "CREATE TABLE [Incenico] ([SeriNo] [varchar] (100) COLLATE Turkish_CI_AS NULL ,"
                                 "[Durumu] [varchar] (10) COLLATE Turkish_CI_AS NULL ,"
                                 "[TumBil] [varchar] (1) COLLATE Turkish_CI_AS NULL ,"
                                 "[KIS1] [int],[KIS2] [int],[KIS3] [int],[KIS4] [int],[KIS5] [int])");
        RunStatement(Pharmacy(),
                     "insert into Incenico (SeriNo, Durumu, TumBil, KIS1) values ('AB123', 'Aktif', '1', 4)");
        TheRunContext->PrepareDatabase();
        EXPECT_EQ(ColumnsOf("Incenico").last(), "KIS6");
        TheDatabaseStore->Registers.AppendRecord({{"SeriNo", "CD456"}, {"Durumu", "Aktif"}, {"TumBil", "1"}});
    }
    TestRunObjects second(env);
    ASSERT_TRUE(second.ConnectAndPrepare());
    const RegisterList& registers = TheDatabaseStore->Registers;
    ASSERT_EQ(registers.RecordCount(), 2);
    // The second start reads both rows back and stands on the first.
    EXPECT_EQ(registers.CurrentRow(), 0);
    EXPECT_EQ(registers.FieldByName("SeriNo"), "AB123");
    EXPECT_EQ(registers.FieldByName("KIS1"), "4");
    // The added KIS6 is NULL for old rows, which reads as an empty string.
    EXPECT_EQ(registers.FieldByName("KIS6"), "");
    EXPECT_EQ(registers.data(registers.index(1, 0)).toString(), "CD456");
}

TEST_F(RunContextDatabaseTest, WithoutTheRightToCreateTablesExistingTablesAreEnough)
{
    {
        TestRunObjects first(env);
        ASSERT_TRUE(first.ConnectAndPrepare());
    }
    TestRunObjects second(env);
    ASSERT_TRUE(TheRunContext->ConnectDatabase());
    SqliteProbe probe(Pharmacy());
    // Schema changes are denied, but both tables already exist, so preparing needs no create.
    probe.DenySchemaChanges();
    EXPECT_NO_THROW(TheRunContext->PrepareDatabase());
    EXPECT_TRUE(TheDatabaseStore->Registers.Active());
}

TEST_F(RunContextDatabaseTest, RegisterListThatCannotOpenEndsThePreparationWithTheDatabaseMessage)
{
    TestRunObjects module(env);
    ASSERT_TRUE(TheRunContext->ConnectDatabase());
    SqliteProbe probe(Pharmacy());
    // On a new database the denied create leaves no table. The error that ends preparation is the
    // register list's select failing.
    probe.DenySchemaChanges();
    try {
        TheRunContext->PrepareDatabase();
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_STREQ(error.what(), "no such table: Incenico");
    }
}

TEST_F(RunContextDatabaseTest, ConnectWithAnEmptyValueLeavesTheConnectionAlone)
{
    TestRunObjects module(env);
    ASSERT_TRUE(TheRunContext->ConnectDatabase());
    const DatabaseConnection& connection = TheDatabaseStore->Connection;
    const ConnectionSettings stored = *TheRunContext->Settings;
    // Each of the four settings is emptied in turn, with the database name changed too. The
    // refusal must leave the open connection on its old database.
    for (QString ConnectionSettings::*value : {&ConnectionSettings::server, &ConnectionSettings::database,
                                               &ConnectionSettings::user, &ConnectionSettings::password}) {
        *TheRunContext->Settings = stored;
        TheRunContext->Settings->database = "Baska";
        (*TheRunContext->Settings).*value = "";
        EXPECT_FALSE(TheRunContext->ConnectDatabase());
        EXPECT_TRUE(connection.Connected());
        EXPECT_EQ(connection.DatabaseName, "Lorvane");
    }
    // Tur is not looked at.
    *TheRunContext->Settings = stored;
    // computerKind is not needed for connecting, so leaving it empty still connects.
    TheRunContext->Settings->computerKind = "";
    EXPECT_TRUE(TheRunContext->ConnectDatabase());
}

TEST_F(RunContextDatabaseTest, ConnectFailsQuietlyForAServerThatDoesNotExist)
{
    TestRunObjects module(env);
    TheRunContext->Settings->server = "YOK";
    // An unknown server gives false instead of an exception, and leaves nothing connected.
    EXPECT_FALSE(TheRunContext->ConnectDatabase());
    EXPECT_FALSE(TheDatabaseStore->Connection.Connected());
}

TEST_F(RunContextDatabaseTest, ExecuteStatementSendsTheTextUnchangedAndLetsErrorsThrough)
{
    TestRunObjects module(env);
    ASSERT_TRUE(module.ConnectAndPrepare());
    SqliteProbe probe(Pharmacy());
    probe.RecordStatements();
    // The trailing blank, CR LF and tab must reach the database exactly as given.
    const QString text = "update its set satturodeme=1,PerTur=0 \r\n\t";
    TheRunContext->ExecuteStatement(text);
    EXPECT_EQ(probe.statements, QStringList{text});
    probe.statements.clear();
    for (const QSqlRecord& row : RunStatement(Pharmacy(), "select satturodeme, PerTur from its").rows)
        EXPECT_EQ(row.value(0).toInt() * 10 + row.value(1).toInt(), 10);

    // A statement on a missing table lets its DatabaseError through to the caller.
    EXPECT_THROW(TheRunContext->ExecuteStatement("update yok set a=1"), DatabaseError);
}

} // namespace
