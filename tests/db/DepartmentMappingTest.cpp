// The department mapping of the selected register, without a window: which departments it offers,
// what it shows for each register, and what it writes.
#include "db/DepartmentMapping.h"

#include "app/RunContext.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
#include "support/QtPrinting.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Choices = DepartmentMapping::Choices;

// Each test starts from a fresh test pharmacy with three departments. Members are built in
// declaration order, so the TestRunObjects exists before the mapping reads TheDatabaseStore.
class DepartmentMappingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every later Sql call goes through the store's connection, so connecting and preparing
        // has to succeed first.
        ASSERT_TRUE(module.ConnectAndPrepare());
        // The ids are inserted as 3, 1, 2, so the order 1, 2, 3 expected in the first test proves
        // sorting by id rather than by insertion.
        Sql("insert into IncenicoKSM (id, adi, KDV) values (3, 'İTRİYAT', '20')");
        Sql("insert into IncenicoKSM (id, adi, KDV) values (1, 'İLAÇ', '10')");
        Sql("insert into IncenicoKSM (id, adi, KDV) values (2, 'GIDA', '1')");
    }

    RegisterList& Registers() { return TheDatabaseStore->Registers; }
    void Sql(const QString& sql)
    {
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        // An ASSERT in a void helper returns only from the helper, so the test keeps running. It
        // is still marked failed, and the SQL error text is printed.
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    void AddRegisters(const QStringList& serials)
    {
        for (const QString& serial : serials)
            Sql(QStringLiteral("insert into Incenico (SeriNo) values ('%1')").arg(serial));
        // The list is reopened so that it reads the rows just inserted.
        Registers().Open();
    }
    void Choose(const Choices& positions)
    {
        // The positions are indexed by category, so Choices must hold at least CategoryCount
        // entries.
        for (int category = 0; category < DepartmentMapping::CategoryCount; ++category)
            mapping.Choose(category, positions[category]);
    }
    // Reads the six KIS columns of one register straight from the table. A NULL column reads as an
    // empty string, which is how "nothing written" shows up. The serial is pasted into the SQL
    // text.
    QStringList StoredMapping(const QString& serial)
    {
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        query.exec(
            QStringLiteral("select KIS1, KIS2, KIS3, KIS4, KIS5, KIS6 from Incenico where SeriNo = '%1'").arg(serial));
        query.next();
        QStringList values;
        for (int column = 0; column < 6; ++column)
            values << query.value(column).toString();
        return values;
    }

    TestEnvironment env;
    QString file = CreateTestPharmacy(env);
    TestRunObjects module{env};
    // Bound to the store's register list, so the list's Open and row changes refresh the mapping.
    DepartmentMapping mapping{TheDatabaseStore->Registers, TheDatabaseStore->TableQuery};
};

// -1 in every category means nothing is chosen.
const Choices None = {-1, -1, -1, -1, -1, -1};

TEST_F(DepartmentMappingTest, OffersTheDepartmentsInIdOrderWithoutAChoice)
{
    mapping.FillDepartmentLists();
    // Each entry is the name, " - %" and the KDV text. For example, id 1 with KDV '10' gives "İLAÇ
    // - %10".
    EXPECT_EQ(mapping.Departments(), (QStringList{"İLAÇ - %10", "GIDA - %1", "İTRİYAT - %20"}));
    EXPECT_EQ(mapping.Chosen(), None);
    EXPECT_FALSE(mapping.Editable());
}

TEST_F(DepartmentMappingTest, EachRegisterShowsItsStoredMappingLocked)
{
    Sql("insert into Incenico (SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6) values ('A', 0, 1, 2, 0, 1, 2)");
    // B mixes valid positions with 7 (beyond three departments), NULL and -1, all of which must
    // show as -1.
    Sql("insert into Incenico (SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6) values ('B', 2, 7, null, -1, 0, 0)");
    Sql("insert into Incenico (SeriNo) values ('C')");
    QSignalSpy changed(&mapping, &DepartmentMapping::Changed);
    Registers().Open(); // stands on A and refreshes
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(mapping.Chosen(), (Choices{0, 1, 2, 0, 1, 2}));
    EXPECT_FALSE(mapping.Editable());

    Registers().SetCurrentRow(1); // positions outside the list show no choice
    // The 7, NULL and -1 of B become -1, while 2, 0 and 0 pass unchanged.
    EXPECT_EQ(mapping.Chosen(), (Choices{2, -1, -1, -1, 0, 0}));
    Registers().SetCurrentRow(2);
    EXPECT_EQ(mapping.Chosen(), None);
}

TEST_F(DepartmentMappingTest, UnlockedAfterADownloadUntilTheNextRefresh)
{
    AddRegisters({"A"});
    // KIS6 = 9 lies outside even the four departments that exist after the download.
    Sql("update Incenico set KIS1 = 1, KIS6 = 9");
    Registers().Open();
    Sql("insert into IncenicoKSM (id, adi, KDV) values (4, 'YENİ', '8')"); // what the download brought
    mapping.UnlockAfterDownload();
    EXPECT_TRUE(mapping.Editable());
    EXPECT_EQ(mapping.Departments().size(), 4);
    // The unlock reloads the departments but keeps the stored positions. KIS1 = 1 is valid, and
    // KIS6 = 9 is still beyond four entries.
    EXPECT_EQ(mapping.Chosen(), (Choices{1, -1, -1, -1, -1, -1}));
    mapping.RefreshDepartmentPage();
    EXPECT_FALSE(mapping.Editable());
}

TEST_F(DepartmentMappingTest, IncompleteChoiceIsRefusedAndNothingWritten)
{
    AddRegisters({"A"});
    mapping.UnlockAfterDownload();
    // A single -1 in the last category is enough for the whole save to be refused.
    Choose({0, 1, 2, 0, 1, -1});
    EXPECT_EQ(mapping.SaveDepartmentMapping(), DepartmentMapping::SaveResult::Incomplete);
    // The columns are still NULL, so nothing was written.
    EXPECT_EQ(StoredMapping("A"), (QStringList{"", "", "", "", "", ""}));
}

TEST_F(DepartmentMappingTest, SavingWritesTheSelectedRowOnlyAndKeepsTheChoices)
{
    AddRegisters({"A", "B"});
    Sql("update Incenico set KIS1 = 2, KIS2 = 2, KIS3 = 2, KIS4 = 2, KIS5 = 2, KIS6 = 2 where SeriNo = 'B'");
    Registers().Open();
    mapping.UnlockAfterDownload();
    Choose({0, 0, 0, 0, 0, 0}); // 0 is the first department, a valid choice
    // Open stood on A, so only row A is written.
    EXPECT_EQ(mapping.SaveDepartmentMapping(), DepartmentMapping::SaveResult::Saved);
    EXPECT_EQ(StoredMapping("A"), (QStringList{"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(StoredMapping("B"), (QStringList{"2", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(mapping.Chosen(), (Choices{0, 0, 0, 0, 0, 0})) << "the write does not refresh the mapping";
    EXPECT_TRUE(mapping.Editable());

    Choose({1, 2, 1, 2, 1, 2}); // saving again overwrites
    mapping.SaveDepartmentMapping();
    EXPECT_EQ(StoredMapping("A"), (QStringList{"1", "2", "1", "2", "1", "2"}));

    // Changing the row refreshes the mapping, which both loads that register's values and locks
    // it.
    Registers().SetCurrentRow(1); // another register: its mapping, locked
    EXPECT_EQ(mapping.Chosen(), (Choices{2, 2, 2, 2, 2, 2}));
    EXPECT_FALSE(mapping.Editable());
    Registers().SetCurrentRow(0); // and back: the saved choice loads again
    EXPECT_EQ(mapping.Chosen(), (Choices{1, 2, 1, 2, 1, 2}));
}

TEST_F(DepartmentMappingTest, EmptyRegisterListSavesNothing)
{
    mapping.UnlockAfterDownload();
    Choose({0, 0, 0, 0, 0, 0});
    // With no rows there is no current register, so even a complete choice is not saved.
    EXPECT_EQ(mapping.SaveDepartmentMapping(), DepartmentMapping::SaveResult::NoRegister);
}

TEST_F(DepartmentMappingTest, FailedSaveThrowsAndLaterChangesRefreshAgain)
{
    AddRegisters({"A", "B"});
    mapping.UnlockAfterDownload();
    Choose({0, 0, 0, 0, 0, 0});
    // With the table gone, the save's update fails and its DatabaseError reaches the caller.
    Sql("drop table Incenico");
    EXPECT_THROW(mapping.SaveDepartmentMapping(), DatabaseError);
    // The throwing save must not leave refreshing switched off. The row change locks the mapping
    // again.
    Registers().SetCurrentRow(1); // the saving is over: a change refreshes the mapping again
    EXPECT_FALSE(mapping.Editable());
}

TEST_F(DepartmentMappingTest, EmptyDepartmentTableOffersNothing)
{
    Sql("delete from IncenicoKSM");
    AddRegisters({"A"});
    // An empty department table gives an empty list and no error.
    EXPECT_TRUE(mapping.Departments().isEmpty());
}

TEST_F(DepartmentMappingTest, ErrorOfARefreshByAChangeOfTheListIsDropped)
{
    AddRegisters({"A", "B"});
    Sql("drop table IncenicoKSM");
    // A refresh started by a row change swallows its DatabaseError, while a direct call rethrows
    // it.
    EXPECT_NO_THROW(Registers().SetCurrentRow(1));
    EXPECT_THROW(mapping.RefreshDepartmentPage(), DatabaseError); // asked for directly, it reaches the caller
}

} // namespace
