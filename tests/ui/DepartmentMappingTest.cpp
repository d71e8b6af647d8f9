/*
 * Tests the wizard's six department lists, CBKsm1 to CBKsm6. They are filled from the IncenicoKSM
 * table and show the stored KIS1 to KIS6 mapping of the selected register greyed out. A full
 * choice is written into that register's Incenico row. Each test starts from the WizardFixture
 * database with three departments inserted out of id order, and drives the lists through the
 * helpers below. Saving is checked for refusing an incomplete choice, touching only the selected
 * register, and reporting an error when the table is gone.
 */
#include "ui/WizardFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DepartmentMappingTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Inserted with ids 3, 1, 2 so the list test proves the order comes from the id and not
        // from insertion; the KDV text is shown after " - %".
        Sql("insert into IncenicoKSM (id, adi, KDV) values (3, 'İTRİYAT', '20')");
        Sql("insert into IncenicoKSM (id, adi, KDV) values (1, 'İLAÇ', '10')");
        Sql("insert into IncenicoKSM (id, adi, KDV) values (2, 'GIDA', '1')");
    }
    QList<QComboBox*> Lists() const
    {
        // List n maps to column KISn, so Chosen()[0] compares with KIS1 and so on.
        return {wizard->CBKsm1, wizard->CBKsm2, wizard->CBKsm3, wizard->CBKsm4, wizard->CBKsm5, wizard->CBKsm6};
    }
    QList<int> Chosen() const
    {
        QList<int> chosen;
        // A list with no choice reports -1, which the tests use as "nothing selected".
        for (QComboBox* list : Lists())
            chosen << list->currentIndex();
        return chosen;
    }
    // What a successful department download leaves: the lists filled and usable.
    void Unlock()
    {
        wizard->FillDepartmentLists();
        // Enables every child widget, not only the lists, so that Kaydetbtn can be clicked too.
        for (QWidget* control : wizard->findChildren<QWidget*>())
            control->setEnabled(true);
    }
    void Choose(const QList<int>& positions)
    {
        // Sets lists from the first; a shorter list of positions leaves the remaining lists at -1,
        // which is how the incomplete-choice test leaves CBKsm6 unchosen.
        for (int row = 0; row < positions.size(); ++row)
            Lists()[row]->setCurrentIndex(positions[row]);
    }
    QStringList StoredMapping(const QString& serial)
    {
        QSqlQuery query(DBForm->MSConnection.Database());
        query.exec(
            QStringLiteral("select KIS1, KIS2, KIS3, KIS4, KIS5, KIS6 from Incenico where SeriNo = '%1'").arg(serial));
        // For a null column, or when no row matches, value() gives an invalid variant whose text
        // is "", so a fresh register reads as six empty strings.
        query.next();
        QStringList values;
        for (int column = 0; column < 6; ++column)
            values << query.value(column).toString();
        return values;
    }
};

TEST_F(DepartmentMappingTest, ListsOfferTheDepartmentsInIdOrderWithoutAChoice)
{
    wizard->FillDepartmentLists();
    for (QComboBox* list : Lists()) {
        ASSERT_EQ(list->count(), 3);
        // Ids 1, 2, 3 give İLAÇ, GIDA, İTRİYAT; each item is the name, " - %", then the KDV text.
        EXPECT_EQ(list->itemText(0), "İLAÇ - %10");
        EXPECT_EQ(list->itemText(1), "GIDA - %1");
        EXPECT_EQ(list->itemText(2), "İTRİYAT - %20");
        // Filled lists start without a choice rather than on the first department.
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_FALSE(list->isEditable());
    }
}

TEST_F(DepartmentMappingTest, SelectedRegisterShowsItsStoredMappingGreyedOut)
{
    Sql("insert into Incenico (SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6) values ('A', 0, 1, 2, 0, 1, 2)");
    // B holds 7, which is past the last index 2, as well as null and -1; all of these must show as
    // no choice.
    Sql("insert into Incenico (SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6) values ('B', 2, 7, null, -1, 0, 0)");
    Sql("insert into Incenico (SeriNo) values ('C')");
    Registers().Open(); // stands on A and refreshes
    EXPECT_EQ(Chosen(), (QList<int>{0, 1, 2, 0, 1, 2}));
    // The stored mapping is for display only until Unlock: the labels and the save button are
    // greyed out together with the lists.
    for (QWidget* control : std::initializer_list<QWidget*>{wizard->CBKsm1, wizard->CBKsm6, wizard->Label39,
                                                            wizard->Label34, wizard->Kaydetbtn})
        EXPECT_FALSE(control->isEnabled());

    Registers().SetCurrentRow(1); // positions outside the list show no choice
    // Traced: 2 stays 2; 7, null and -1 become -1; 0 stays 0.
    EXPECT_EQ(Chosen(), (QList<int>{2, -1, -1, -1, 0, 0}));
    Registers().SetCurrentRow(2);
    EXPECT_EQ(Chosen(), (QList<int>{-1, -1, -1, -1, -1, -1}));
}

TEST_F(DepartmentMappingTest, IncompleteChoiceIsRefusedAndNothingWritten)
{
    AddRegisters({"A"});
    Unlock();
    Choose({0, 1, 2, 0, 1});
    Click(wizard->Kaydetbtn);
    // With five of six chosen, the notice of kind 2 is shown and the row keeps its empty columns.
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Eksik Seçim", "Entegrason için", "tümünü seçmelisiniz.", 2}));
    EXPECT_EQ(StoredMapping("A"), (QStringList{"", "", "", "", "", ""}));
}

TEST_F(DepartmentMappingTest, SavingWritesTheSelectedRowOnlyAndKeepsTheChoices)
{
    AddRegisters({"A", "B"});
    // B gets its own mapping, so a save that touched every row would show here.
    Sql("update Incenico set KIS1 = 2, KIS2 = 2, KIS3 = 2, KIS4 = 2, KIS5 = 2, KIS6 = 2 where SeriNo = 'B'");
    Registers().Open();
    Unlock();
    Choose({0, 0, 0, 0, 0, 0});
    Click(wizard->Kaydetbtn);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(StoredMapping("A"), (QStringList{"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(StoredMapping("B"), (QStringList{"2", "2", "2", "2", "2", "2"}));
    // After saving, the lists keep their choice and stay enabled for another edit.
    EXPECT_EQ(Chosen(), (QList<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(wizard->CBKsm1->isEnabled());
    EXPECT_TRUE(wizard->Kaydetbtn->isEnabled());

    Choose({1, 2, 1, 2, 1, 2}); // saving again overwrites
    Click(wizard->Kaydetbtn);
    EXPECT_EQ(StoredMapping("A"), (QStringList{"1", "2", "1", "2", "1", "2"}));

    Registers().SetCurrentRow(1); // another register: its mapping, greyed out
    EXPECT_EQ(Chosen(), (QList<int>{2, 2, 2, 2, 2, 2}));
    EXPECT_FALSE(wizard->CBKsm1->isEnabled());
    Registers().SetCurrentRow(0); // and back: the saved choice loads again
    EXPECT_EQ(Chosen(), (QList<int>{1, 2, 1, 2, 1, 2}));
}

TEST_F(DepartmentMappingTest, EmptyListSavesNothingSilently)
{
    // With no registers added, no row is selected; the click writes nothing and shows nothing.
    Unlock();
    Choose({0, 0, 0, 0, 0, 0});
    Click(wizard->Kaydetbtn);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DepartmentMappingTest, FailedSaveIsShownAndClearsTheSavingFlag)
{
    AddRegisters({"A"});
    Unlock();
    Choose({0, 0, 0, 0, 0, 0});
    // Dropping the table makes the update fail inside the save handler.
    Sql("drop table Incenico");
    Click(wizard->Kaydetbtn);
    EXPECT_EQ(dialogs.errors.size(), 1);
    // SavingMapping must be false again after a failed save, not only after a successful one.
    EXPECT_FALSE(SavingMapping);
}

TEST_F(DepartmentMappingTest, EmptyDepartmentTableLeavesTheListsEmpty)
{
    // With no departments, the lists stay empty even once a register is added.
    Sql("delete from IncenicoKSM");
    AddRegisters({"A"});
    for (QComboBox* list : Lists())
        EXPECT_EQ(list->count(), 0);
}

} // namespace
