/*
 * Checks TVessa's settings loading, the Rapor folder it creates, its number and date formats and
 * its message box result, each on a fresh TestEnvironment with the application folder inside it.
 * The fixture installs its own TVessa as the global Vessa for the test's length and reads loaded
 * values through `values`.
 */
#include "app/Formats.h"
#include "app/NortalisUnit.h"
#include "platform/settings_store.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class VessaTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Vessa points at a fixture member and is reset to null in TearDown, before that member is
        // destroyed.
        Vessa = &vessa;
        // The tests append "Rapor" directly, hence the trailing slash.
        vessa.AppFolder = env.Root() + "/app/";
        QDir().mkpath(vessa.AppFolder);
    }
    void TearDown() override { Vessa = nullptr; }

    TestEnvironment env;
    TVessa vessa;
    // Must follow vessa in declaration order to bind to an initialized object. The reload test
    // reads through this same reference, so LoadSettings must refill the object Baglanti points
    // at.
    const TBaglantiType& values = *vessa.Baglanti;
};

TEST_F(VessaTest, FirstStartCreatesEmptyKeyAndReportFolderAndAppliesDefaults)
{
    vessa.LoadSettings();
    EXPECT_TRUE(env.SettingsKeyExists());
    EXPECT_TRUE(QFileInfo(vessa.AppFolder + "Rapor").isDir());
    EXPECT_EQ(values.Data_Name, "Lorvane");
    EXPECT_EQ(values.User_Name, "lorvane");
    EXPECT_EQ(values.Pass_Name, "4913");
    EXPECT_EQ(values.AnaMak, "");
    EXPECT_EQ(values.Tur, "");
}

TEST_F(VessaTest, EmptyStoredValuesBehaveAsMissing)
{
    // Empty Data_Name, User_Name and Pass_Name fall back to their defaults; empty AnaMak and Tur
    // stay empty.
    env.StoreSettings({{"Data_Name", ""}, {"Tur", ""}, {"AnaMak", ""}, {"User_Name", ""}, {"Pass_Name", ""}});
    vessa.LoadSettings();
    EXPECT_EQ(values.Data_Name, "Lorvane");
    EXPECT_EQ(values.User_Name, "lorvane");
    EXPECT_EQ(values.Pass_Name, "4913");
    EXPECT_EQ(values.AnaMak, "");
    EXPECT_EQ(values.Tur, "");
}

TEST_F(VessaTest, StoredValuesAreUsedAsTheyStandAndReloadReplacesEveryField)
{
    // Stored values are kept untrimmed, including a password of one space.
    env.StoreSettings(
        {{"Data_Name", "Eczane"}, {"Tur", "7"}, {"AnaMak", " SUNUCU "}, {"User_Name", "sa"}, {"Pass_Name", " "}});
    vessa.LoadSettings();
    EXPECT_EQ(values.Data_Name, "Eczane");
    EXPECT_EQ(values.Tur, "7");
    EXPECT_EQ(values.AnaMak, " SUNUCU ");
    EXPECT_EQ(values.User_Name, "sa");
    EXPECT_EQ(values.Pass_Name, " "); // a blank password is a password

    // A main computer saved later stores only Tur and AnaMak; nothing read earlier survives.
    env.RemoveStoredSettings();
    // With only Tur and AnaMak stored, the other three fields return to their defaults.
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", "ECZANE-PC"}});
    vessa.LoadSettings();
    EXPECT_EQ(values.Data_Name, "Lorvane");
    EXPECT_EQ(values.User_Name, "lorvane");
    EXPECT_EQ(values.Pass_Name, "4913");
    EXPECT_EQ(values.AnaMak, "ECZANE-PC");
    EXPECT_EQ(values.Tur, "1");
}

TEST_F(VessaTest, ExistingReportFolderIsLeftAlone)
{
    QDir().mkpath(vessa.AppFolder + "Rapor");
    QFile kept(vessa.AppFolder + "Rapor/rapor.txt");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    vessa.LoadSettings();
    EXPECT_TRUE(QFileInfo::exists(vessa.AppFolder + "Rapor/rapor.txt"));
}

TEST_F(VessaTest, ReportFolderThatCannotBeCreatedIsAnError)
{
    QFile blocker(vessa.AppFolder + "Rapor"); // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        vessa.LoadSettings();
        // Reached only if no exception is thrown; any type other than std::runtime_error also
        // fails the test.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("Rapor klasörü oluşturulamadı"));
    }
}

TEST_F(VessaTest, FormatsAfterStartUp)
{
    vessa.ApplyNumberFormat();
    vessa.ApplyDateFormat();
    EXPECT_EQ(Formats().DecimalSeparator, '.');
    EXPECT_EQ(Formats().ThousandSeparator, ',');
    // Two-digit day, then month, then year: 5 March 2026 gives "05/03/2026".
    EXPECT_EQ(FormatShortDate(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(FormatShortDate(QDate(2026, 12, 31)), "31/12/2026");
}

TEST_F(VessaTest, MessageDialogResultIsKeptInTheRunContext)
{
    // Without a dialog installed the call returns "closed".
    vessa.DialogResult = 3;
    // With no box installed the call yields 0 and overwrites the preset 3 in DialogResult.
    EXPECT_EQ(vessa.ShowMessageDialog("Başlık", "satır", "", 2), 0);
    EXPECT_EQ(vessa.DialogResult, 0);
}

} // namespace
