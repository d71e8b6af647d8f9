/*
 * Checks how RunContext loads its connection settings, creates the Rapor folder, sets number and
 * date formats and keeps a message box's result, each test on a fresh TestEnvironment with the
 * application folder inside it. The fixture installs the test's own RunContext as TheRunContext
 * and reads the loaded values through `values`, so every check after LoadSettings sees what that
 * load wrote.
 */
#include "app/RunContext.h"

#include "app/Formats.h"
#include "platform/settings_store.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class RunContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The global points at a fixture member, so TearDown must clear it before the member is
        // destroyed.
        TheRunContext = &runContext;
        // The trailing slash matters: the tests append "Rapor" straight to AppFolder.
        runContext.AppFolder = env.Root() + "/app/";
        QDir().mkpath(runContext.AppFolder);
    }
    void TearDown() override { TheRunContext = nullptr; }

    TestEnvironment env;
    RunContext runContext;
    // Declared after runContext because members are initialized in declaration order. The reload
    // test reads through this one reference after a second LoadSettings, so a reload must write
    // into the same settings object.
    const ConnectionSettings& values = *runContext.Settings;
};

TEST_F(RunContextTest, FirstStartCreatesEmptyKeyAndReportFolderAndAppliesDefaults)
{
    runContext.LoadSettings();
    EXPECT_TRUE(env.SettingsKeyExists());
    EXPECT_TRUE(QFileInfo(runContext.AppFolder + "Rapor").isDir());
    // With nothing stored, database and user take fixed defaults, the password its default, and
    // server and computerKind stay empty.
    EXPECT_EQ(values.database, "Lorvane");
    EXPECT_EQ(values.user, "lorvane");
    EXPECT_EQ(values.password, "4913");
    EXPECT_EQ(values.server, "");
    EXPECT_EQ(values.computerKind, "");
}

TEST_F(RunContextTest, EmptyStoredValuesBehaveAsMissing)
{
    // Every key is stored empty. Data_Name, User_Name and Pass_Name fall back to their defaults as
    // if absent, while AnaMak and Tur stay empty.
    env.StoreSettings({{"Data_Name", ""}, {"Tur", ""}, {"AnaMak", ""}, {"User_Name", ""}, {"Pass_Name", ""}});
    runContext.LoadSettings();
    EXPECT_EQ(values.database, "Lorvane");
    EXPECT_EQ(values.user, "lorvane");
    EXPECT_EQ(values.password, "4913");
    EXPECT_EQ(values.server, "");
    EXPECT_EQ(values.computerKind, "");
}

TEST_F(RunContextTest, StoredValuesAreUsedAsTheyStandAndReloadReplacesEveryField)
{
    // None of these values is trimmed: " SUNUCU " and a one-space password come back exactly as
    // stored.
    env.StoreSettings(
        {{"Data_Name", "Eczane"}, {"Tur", "7"}, {"AnaMak", " SUNUCU "}, {"User_Name", "sa"}, {"Pass_Name", " "}});
    runContext.LoadSettings();
    EXPECT_EQ(values.database, "Eczane");
    EXPECT_EQ(values.computerKind, "7");
    EXPECT_EQ(values.server, " SUNUCU ");
    EXPECT_EQ(values.user, "sa");
    EXPECT_EQ(values.password, " "); // a blank password is a password

    // A main computer saved later stores only Tur and AnaMak; nothing read earlier survives.
    env.RemoveStoredSettings();
    // Only Tur and AnaMak are present now, so database, user and password return to their defaults
    // instead of keeping "Eczane", "sa" and " ".
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", "ECZANE-PC"}});
    runContext.LoadSettings();
    EXPECT_EQ(values.database, "Lorvane");
    EXPECT_EQ(values.user, "lorvane");
    EXPECT_EQ(values.password, "4913");
    EXPECT_EQ(values.server, "ECZANE-PC");
    EXPECT_EQ(values.computerKind, "1");
}

TEST_F(RunContextTest, ExistingReportFolderIsLeftAlone)
{
    QDir().mkpath(runContext.AppFolder + "Rapor");
    QFile kept(runContext.AppFolder + "Rapor/rapor.txt");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    runContext.LoadSettings();
    EXPECT_TRUE(QFileInfo::exists(runContext.AppFolder + "Rapor/rapor.txt"));
}

TEST_F(RunContextTest, ReportFolderThatCannotBeCreatedIsAnError)
{
    QFile blocker(runContext.AppFolder + "Rapor"); // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        runContext.LoadSettings();
        // Reached only if LoadSettings returns normally; an error of any other type than
        // std::runtime_error escapes the catch and fails the test as well.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("Rapor klasörü oluşturulamadı"));
    }
}

TEST_F(RunContextTest, FormatsAfterStartUp)
{
    runContext.ApplyNumberFormat();
    runContext.ApplyDateFormat();
    EXPECT_EQ(Formats().DecimalSeparator, '.');
    EXPECT_EQ(Formats().ThousandSeparator, ',');
    // Day and month are padded to two digits and come before the year: 5 March 2026 gives
    // "05/03/2026".
    EXPECT_EQ(FormatShortDate(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(FormatShortDate(QDate(2026, 12, 31)), "31/12/2026");
}

TEST_F(RunContextTest, MessageDialogResultIsKeptInTheRunContext)
{
    // Without a dialog installed the call returns "closed".
    runContext.DialogResult = 3;
    // The preset 3 must be overwritten with 0, so the result is stored even when no box could be
    // shown.
    EXPECT_EQ(runContext.ShowMessageDialog("Başlık", "satır", "", 2), 0);
    EXPECT_EQ(runContext.DialogResult, 0);
}

} // namespace
