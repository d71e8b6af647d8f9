// The department half of the pairing page: the six lists show the mapping of the selected register,
// greyed out until a department download, and "Ayarları Kaydet" saves what the lists show.
#include "db/DepartmentMapping.h"
#include "ui/WizardFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class PairingPageTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // The departments are inserted with their ids out of order; the tests expect İLAÇ (id 1)
        // first and İTRİYAT (id 3) last, each shown as name and VAT rate.
        Sql("insert into IncenicoKSM (id, adi, KDV) values (3, 'İTRİYAT', '20')");
        Sql("insert into IncenicoKSM (id, adi, KDV) values (1, 'İLAÇ', '10')");
        Sql("insert into IncenicoKSM (id, adi, KDV) values (2, 'GIDA', '1')");
    }
    // The lists come in column order, so list i shows column KIS(i+1) of the selected register.
    QList<QComboBox*> Lists()
    {
        QList<QComboBox*> lists;
        for (const char* name : {"employeeContributionList", "retireeContributionList", "drugPriceDifferenceList",
                                 "drugList", "perfumeryList", "foodSupplementList"})
            lists << Control<QComboBox>(name);
        return lists;
    }
    // The six lists, their labels and the save button: the controls that stay disabled until a
    // department download.
    QList<QWidget*> Switched()
    {
        QList<QWidget*> controls;
        for (QComboBox* list : Lists())
            controls << list;
        for (const char* name : {"employeeContributionLabel", "retireeContributionLabel", "drugPriceDifferenceLabel",
                                 "drugLabel", "perfumeryLabel", "foodSupplementLabel", "saveMappingButton"})
            controls << Control(name);
        return controls;
    }
    QList<int> Chosen()
    {
        QList<int> chosen;
        for (QComboBox* list : Lists())
            chosen << list->currentIndex();
        return chosen;
    }
    // What a successful department download leaves: the lists filled and usable.
    void Unlock() { wizard->findChild<DepartmentMapping*>()->UnlockAfterDownload(); }
    // Returns KIS1 and KIS6 joined by a comma, so a register with neither set reads ",".
    QString StoredKis1(const QString& serial)
    {
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        query.exec(QStringLiteral("select KIS1, KIS6 from Incenico where SeriNo = '%1'").arg(serial));
        query.next();
        return query.value(0).toString() + "," + query.value(1).toString();
    }
};

TEST_F(PairingPageTest, ListsShowTheSelectedRegistersMappingGreyedOut)
{
    Sql("insert into Incenico (SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6) values ('A', 0, 1, 2, 0, 1, 2)");
    // Register B has no mapping, so selecting it leaves every list without a choice (-1).
    Sql("insert into Incenico (SeriNo) values ('B')");
    Registers().Open();
    ShowPage(11);
    for (QComboBox* list : Lists()) {
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), "İLAÇ - %10");
        EXPECT_EQ(list->itemText(2), "İTRİYAT - %20");
        EXPECT_FALSE(list->isEditable());
    }
    EXPECT_EQ(Chosen(), (QList<int>{0, 1, 2, 0, 1, 2}));
    for (QWidget* control : Switched())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // Changing the selected register while the page is open refreshes the lists at once.
    Registers().SetCurrentRow(1); // shown while the page is there
    EXPECT_EQ(Chosen(), (QList<int>{-1, -1, -1, -1, -1, -1}));
}

TEST_F(PairingPageTest, WhatTheListsShowIsSavedAndAnIncompleteChoiceIsRefused)
{
    AddRegisters({"A"});
    ShowPage(11);
    Unlock();
    for (QWidget* control : Switched())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    QList<QComboBox*> lists = Lists();
    // Only the first five lists are set (indexes 0, 1, 2, 0, 1); the sixth is left unchosen, so
    // the save is refused.
    for (int row = 0; row < 5; ++row)
        lists[row]->setCurrentIndex(row % 3);
    Click(Control("saveMappingButton"));
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Eksik Seçim", "Entegrason için", "tümünü seçmelisiniz.", 2}));
    // A refused save stores nothing.
    EXPECT_EQ(StoredKis1("A"), ",");

    lists[5]->setCurrentIndex(2);
    // Clearing the recorded messages lets the next check prove that a successful save shows
    // nothing.
    dialogs.Forget();
    Click(Control("saveMappingButton"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // The stored values are the list indexes: KIS1 is index 0 and KIS6 is index 2.
    EXPECT_EQ(StoredKis1("A"), "0,2");
    EXPECT_EQ(Chosen(), (QList<int>{0, 1, 2, 0, 1, 2})); // the lists keep the choices, usable
    EXPECT_TRUE(Control("saveMappingButton")->isEnabled());
}

TEST_F(PairingPageTest, FailedSaveIsShown)
{
    AddRegisters({"A"});
    ShowPage(11);
    Unlock();
    for (QComboBox* list : Lists())
        list->setCurrentIndex(0);
    // With the table dropped the save fails, and exactly one error is shown.
    Sql("drop table Incenico");
    Click(Control("saveMappingButton"));
    EXPECT_EQ(dialogs.Errors().size(), 1);
}

} // namespace
