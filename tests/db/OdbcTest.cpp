// The database store through ODBC on a real driver: unixODBC with the SQLite ODBC driver, its own
// driver list in the test's folder, and the collation loaded as an extension.
#include "app/RunContext.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
#include "support/QtPrinting.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Points unixODBC at a driver list of the test's own with the SQLite ODBC driver as "SQLite3", and
// the program at that driver. NoCreat=1 makes a missing database file fail as a missing database does.
void UseSqliteOdbcDriver(const TestEnvironment& env, const QString& loadExtension)
{
    QFile drivers(env.Root() + "/odbcinst.ini");
    ASSERT_TRUE(drivers.open(QIODevice::WriteOnly));
    drivers.write("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" SQLITE_ODBC_DRIVER "\n");
    drivers.close();
    QFile(env.Root() + "/odbc.ini").open(QIODevice::WriteOnly);
    qputenv("ODBCSYSINI", env.Root().toUtf8());
    qputenv("ODBCINSTINI", "odbcinst.ini");
    qputenv("ODBCINI", (env.Root() + "/odbc.ini").toUtf8());
    qputenv("RAVENDO_DB", "odbc");
    qputenv("RAVENDO_ODBC_DRIVER", "SQLite3");
    qputenv("RAVENDO_ODBC_OPTIONS", ("NoCreat=1;LoadExt=" + loadExtension).toUtf8());
}

class Odbc : public testing::Test {
protected:
    TestEnvironment env;
    QString file = CreateTestPharmacy(env);

    void SetUp() override
    {
        UseSqliteOdbcDriver(env, TURKISH_COLLATION_EXTENSION);
        // The SQLite ODBC driver opens the file named as the database; the server name is not used.
        env.StoreSettings({{"Data_Name", file.toUtf8().constData()}});
    }

    static QSqlDatabase Pharmacy() { return TheDatabaseStore->Connection.Database(); }
};

TEST_F(Odbc, BootstrapRunsUnchangedAndTheCollationIsLoaded)
{
    TestRunObjects module(env);
    ASSERT_TRUE(module.ConnectAndPrepare());
    EXPECT_EQ(Pharmacy().driverName(), "QODBC");
    EXPECT_EQ(TheDatabaseStore->Registers.columnCount(), 9);
    EXPECT_EQ(TheDatabaseStore->Registers.headerData(8, Qt::Horizontal).toString(), "KIS6");
    EXPECT_EQ(TheDatabaseStore->Registers.RecordCount(), 0);

    // A wrong LoadExt path would still connect; a collated comparison proves the extension is there.
    SqlQuery query(TheDatabaseStore->Connection);
    query.SQL << "select count(*) as n from yonetici"
              << "where kullanici_adi = 'ADMİN ' collate Turkish_CI_AS";
    query.Open();
    EXPECT_EQ(query.FieldByName("n"), "1");

    // A second start finds everything in place.
    EXPECT_NO_THROW(TheRunContext->PrepareDatabase());
    EXPECT_EQ(TheDatabaseStore->Registers.columnCount(), 9);
}

TEST_F(Odbc, MissingDatabaseFileFailsWithoutCreatingIt)
{
    env.StoreSettings({{"Data_Name", (env.DatabaseRoot() + "/ECZANE/Yok.sqlite3").toUtf8().constData()}});
    TestRunObjects module(env);
    EXPECT_FALSE(TheRunContext->ConnectDatabase());
    EXPECT_FALSE(QFile::exists(env.DatabaseRoot() + "/ECZANE/Yok.sqlite3"));
}

TEST_F(Odbc, LoginStyleSelectBindsValuesWithQuotes)
{
    TestRunObjects module(env);
    ASSERT_TRUE(module.ConnectAndPrepare());
    RunStatement(Pharmacy(), "insert into yonetici (kullanici_adi, sifre, yonetici) values (:n, :p, 0)",
                 {{":n", "O'Brien Işık"}, {":p", "a'b; --"}});

    const auto countRows = [](const QString& name, const QString& password) {
        SqlQuery query(TheDatabaseStore->Connection);
        query.SQL << "select * from yonetici where"
                  << "(kullanici_adi= :name) and"
                  << "(sifre= :password)";
        query.BindValue(":name", name);
        query.BindValue(":password", password);
        query.Open();
        int rows = 0;
        for (; !query.Eof(); query.Next())
            ++rows;
        EXPECT_EQ(rows, query.RecordCount());
        return rows;
    };
    EXPECT_EQ(countRows("O'Brien Işık", "a'b; --"), 1);
    EXPECT_EQ(countRows("o'BRİEN IŞIK  ", "a'b; --"), 1); // the column's collation decides
    EXPECT_EQ(countRows("admin", "x') or ('1'='1"), 0);
    EXPECT_EQ(countRows("admin", "1234"), 1);
}

TEST_F(Odbc, ExecuteStatementUpdatesTheHostTable)
{
    TestRunObjects module(env);
    ASSERT_TRUE(module.ConnectAndPrepare());
    TheRunContext->ExecuteStatement("update its set satturodeme=1,PerTur=0");
    SqlQuery& query = TheDatabaseStore->TableQuery;
    query.Close();
    query.Clear();
    query.SQL << "select satturodeme, PerTur from its";
    query.Open();
    ASSERT_EQ(query.RecordCount(), 3);
    for (; !query.Eof(); query.Next())
        EXPECT_EQ(query.FieldByName("satturodeme") + query.FieldByName("PerTur"), "10");
    EXPECT_THROW(TheRunContext->ExecuteStatement("update yok set a=1"), DatabaseError);
}

TEST_F(Odbc, RegisterListAppendsEditsAndDeletesExactRows)
{
    TestRunObjects module(env);
    ASSERT_TRUE(module.ConnectAndPrepare());
    RegisterList& registers = TheDatabaseStore->Registers;
    for (const char* serial : {"ŞĞÜ-İı 1", "şğü-iı 1", "ŞĞÜ-İı 1 "})
        registers.AppendRecord({{"SeriNo", QString::fromUtf8(serial)}, {"Durumu", "Aktif"}, {"TumBil", "1"}});

    ASSERT_TRUE(registers.Locate("ŞĞÜ-İı 1"));
    ColumnValues mapping;
    for (int category = 1; category <= 6; ++category)
        mapping.append({QString("KIS%1").arg(category), 6 - category});
    registers.EditCurrent(mapping);
    ASSERT_TRUE(registers.Locate("ŞĞÜ-İı 1 "));
    registers.DeleteCurrent();

    // Read back from the table, as the next start would.
    registers.Close();
    registers.Open();
    ASSERT_EQ(registers.RecordCount(), 2);
    EXPECT_EQ(registers.FieldByName("SeriNo"), "ŞĞÜ-İı 1");
    EXPECT_EQ(registers.FieldByName("Durumu"), "Aktif");
    EXPECT_EQ(registers.FieldByName("KIS1"), "5");
    EXPECT_EQ(registers.FieldByName("KIS6"), "0");
    registers.Next();
    EXPECT_EQ(registers.FieldByName("SeriNo"), "şğü-iı 1");
    EXPECT_EQ(registers.FieldByName("KIS1"), "");
}

} // namespace
