/*
 * Exercises the register list model over a prepared test pharmacy: appending, moving, locating,
 * editing and deleting. It checks the model's current row and DataChange counts, and the table as
 * read through a second named connection. The fixture opens "other" after preparation and closes
 * it in the destructor. TableRows reads through that connection, so checks see what the table
 * holds rather than the model's copy. Serials that differ only in case or trailing blanks prove
 * each write touches the current row alone.
 */
#include "app/RunContext.h"
#include "db/DatabaseError.h"
#include "db/DatabaseStore.h"
#include "support/QtPrinting.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The register list of a prepared database, and a second connection that sees the table as another
// workstation would.
class RegisterListTest : public testing::Test {
protected:
    TestEnvironment env;
    QString file = CreateTestPharmacy(env);
    TestRunObjects module{env};
    // Set in SetUp, and null until then.
    RegisterList* registers = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(module.ConnectAndPrepare());
        registers = &TheDatabaseStore->Registers;
        ASSERT_TRUE(OpenNamedConnection("other", {"ECZANE", "Lorvane", "", ""}).ok);
    }
    ~RegisterListTest() override { CloseNamedConnection("other"); }

    void AddRow(const QString& serial)
    {
        // Only three columns are given, so the KIS columns stay NULL and TableRows shows them as
        // empty.
        registers->AppendRecord({{"SeriNo", serial}, {"Durumu", "Aktif"}, {"TumBil", "1"}});
    }

    // Rows of the table as "SeriNo|KIS1|KIS6", in table order.
    QStringList TableRows()
    {
        QStringList rows;
        for (const QSqlRecord& row : RunStatement(QSqlDatabase::database("other"), "select * from Incenico").rows)
            rows << row.value("SeriNo").toString() + "|" + ValueText(row.value("KIS1")) + "|" +
                        ValueText(row.value("KIS6"));
        return rows;
    }
};

TEST_F(RegisterListTest, AppendWritesAtOnceAndSelectsTheNewRow)
{
    // The tester fails fatally on any inconsistent model signal during the appends.
    QAbstractItemModelTester tester(registers, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changes(registers, &RegisterList::DataChange);
    AddRow("AB123");
    AddRow("ŞĞÜ-İı 1");

    // Each append emits exactly one DataChange.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(TableRows(), (QStringList{"AB123||", "ŞĞÜ-İı 1||"}));
    EXPECT_EQ(registers->RecordCount(), 2);
    EXPECT_EQ(registers->CurrentRow(), 1);
    EXPECT_EQ(registers->FieldByName("SeriNo"), "ŞĞÜ-İı 1");
    // Field names are matched without regard to case.
    EXPECT_EQ(registers->FieldByName("durumu"), "Aktif");
    EXPECT_EQ(registers->FieldByName("KIS3"), "");
    EXPECT_EQ(registers->headerData(0, Qt::Horizontal).toString(), "SeriNo");
    EXPECT_EQ(registers->data(registers->index(0, registers->ColumnIndex("TumBil"))).toString(), "1");
    // An unknown column name throws instead of giving an empty value.
    EXPECT_THROW(registers->FieldByName("Yok"), std::runtime_error);
}

TEST_F(RegisterListTest, MovingAndLocatingSignalOnlyRealChangesOfTheCurrentRow)
{
    for (const char* serial : {"abc", "ABC", "abc "})
        AddRow(serial);
    QSignalSpy changes(registers, &RegisterList::DataChange);

    EXPECT_TRUE(registers->Locate("ABC"));
    EXPECT_EQ(registers->CurrentRow(), 1);
    // Locate matches case and trailing blanks exactly. A miss leaves the current row where it was.
    EXPECT_FALSE(registers->Locate("Abc"));
    EXPECT_FALSE(registers->Locate("abc  "));
    EXPECT_EQ(registers->CurrentRow(), 1);
    EXPECT_TRUE(registers->Locate("abc "));
    EXPECT_EQ(registers->CurrentRow(), 2);
    registers->Next(); // already on the last row
    registers->First();
    registers->First();
    registers->SetCurrentRow(99);
    EXPECT_EQ(registers->CurrentRow(), 2);
    // Tracing the calls: the two Locates count 2, Next on the last row adds nothing, the first
    // First counts 3 and the second adds nothing. SetCurrentRow(99) lands on the last row, row 2,
    // and counts 4.
    EXPECT_EQ(changes.count(), 4); // ABC, "abc ", first row, last row

    registers->Close();
    registers->Open();
    // Reopening emits one change and stands on the first row.
    EXPECT_EQ(changes.count(), 5);
    EXPECT_EQ(registers->CurrentRow(), 0);
}

TEST_F(RegisterListTest, EditWritesOnlyTheCurrentRowEvenBesideCaseAndBlankTwins)
{
    for (const char* serial : {"abc", "ABC", "abc "})
        AddRow(serial);
    ASSERT_TRUE(registers->Locate("abc"));
    QSignalSpy changes(registers, &RegisterList::DataChange);

    ColumnValues mapping;
    for (int category = 1; category <= 6; ++category)
        mapping.append({QString("KIS%1").arg(category), category - 1});
    registers->EditCurrent(mapping);

    EXPECT_EQ(changes.count(), 1);
    // Only "abc" received the values 0 to 5. Its twins "ABC" and "abc " are untouched.
    EXPECT_EQ(TableRows(), (QStringList{"abc|0|5", "ABC||", "abc ||"}));
    EXPECT_EQ(registers->FieldByName("KIS1"), "0");
    EXPECT_EQ(registers->FieldByName("KIS6"), "5");

    // An invalid QVariant writes NULL, which shows as empty.
    registers->EditCurrent({{"KIS1", QVariant()}});
    EXPECT_EQ(TableRows().first(), "abc||5");
}

TEST_F(RegisterListTest, DeleteRemovesOnlyTheCurrentRowAndSelectsTheFollowingOne)
{
    QAbstractItemModelTester tester(registers, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const char* serial : {"abc", "ABC", "abc "})
        AddRow(serial);
    QSignalSpy changes(registers, &RegisterList::DataChange);

    registers->Locate("ABC");
    registers->DeleteCurrent();
    EXPECT_EQ(TableRows(), (QStringList{"abc||", "abc ||"}));
    // Deleting the middle row makes the following row current.
    EXPECT_EQ(registers->FieldByName("SeriNo"), "abc ");

    registers->DeleteCurrent(); // the last row: the one before it becomes current
    EXPECT_EQ(registers->FieldByName("SeriNo"), "abc");
    registers->DeleteCurrent();
    // An emptied list has no current row, which is -1.
    EXPECT_EQ(registers->CurrentRow(), -1);
    EXPECT_TRUE(TableRows().isEmpty());
    EXPECT_EQ(changes.count(), 4); // the Locate and three deletes

    // With no current row, both delete and edit throw runtime_error.
    EXPECT_THROW(registers->DeleteCurrent(), std::runtime_error);
    EXPECT_THROW(registers->EditCurrent({{"KIS1", 1}}), std::runtime_error);
}

TEST_F(RegisterListTest, RowRemovedByAnotherWorkstation)
{
    AddRow("AB123");
    AddRow("CD456");
    // The other connection removes the row while the list here still shows it.
    RunStatement(QSqlDatabase::database("other"), "delete from Incenico where SeriNo = 'CD456'");

    // An edit that finds no row is an error and changes nothing here.
    try {
        registers->EditCurrent({{"KIS1", 2}});
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        // An edit whose row is gone throws DatabaseError with this text, and the local value stays
        // as it was.
        EXPECT_STREQ(error.what(), "Kayıt bulunamadı: başka bir bilgisayarda değiştirilmiş ya da silinmiş olabilir.");
    }
    EXPECT_EQ(registers->FieldByName("KIS1"), "");
    // Deleting it just takes it off the list.
    registers->DeleteCurrent();
    EXPECT_EQ(registers->RecordCount(), 1);
    // Deleting the vanished row succeeds and only drops it from the list.
    EXPECT_EQ(TableRows(), QStringList{"AB123||"});
}

TEST_F(RegisterListTest, DatabaseErrorsLeaveTheListAsItWas)
{
    AddRow("AB123");
    RunStatement(QSqlDatabase::database("other"), "drop table Incenico");
    // With the table dropped, append and delete both throw, and the list keeps its one row and
    // current record.
    EXPECT_THROW(AddRow("CD456"), DatabaseError);
    EXPECT_THROW(registers->DeleteCurrent(), DatabaseError);
    EXPECT_EQ(registers->RecordCount(), 1);
    EXPECT_EQ(registers->FieldByName("SeriNo"), "AB123");

    registers->Close();
    // A closed list is not active, and Locate and append on it throw runtime_error.
    EXPECT_FALSE(registers->Active());
    EXPECT_THROW(registers->Locate("AB123"), std::runtime_error);
    EXPECT_THROW(AddRow("X"), std::runtime_error);
}

} // namespace
