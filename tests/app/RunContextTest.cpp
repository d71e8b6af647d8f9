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
    void SetUp() override { QDir().mkpath(appFolder); }

    TestEnvironment env;
    const QString appFolder = env.Root() + "/app/";
    RunContext runContext{appFolder};
    const ConnectionSettings& values = runContext.Settings;
};

TEST_F(RunContextTest, FirstStartCreatesEmptyKeyAndReportFolderAndAppliesDefaults)
{
    runContext.LoadSettings();
    EXPECT_TRUE(env.SettingsKeyExists());
    EXPECT_TRUE(QFileInfo(appFolder + "Rapor").isDir());
    EXPECT_EQ(values.database, "Lorvane");
    EXPECT_EQ(values.user, "lorvane");
    EXPECT_EQ(values.password, "4913");
    EXPECT_EQ(values.server, "");
    EXPECT_EQ(values.computerKind, "");
}

TEST_F(RunContextTest, EmptyStoredValuesBehaveAsMissing)
{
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
    QDir().mkpath(appFolder + "Rapor");
    QFile kept(appFolder + "Rapor/rapor.txt");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    runContext.LoadSettings();
    EXPECT_TRUE(QFileInfo::exists(appFolder + "Rapor/rapor.txt"));
}

TEST_F(RunContextTest, ReportFolderThatCannotBeCreatedIsAnError)
{
    QFile blocker(appFolder + "Rapor"); // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        runContext.LoadSettings();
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
    EXPECT_EQ(FormatShortDate(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(FormatShortDate(QDate(2026, 12, 31)), "31/12/2026");
}

// Only "1" makes a main computer and only "0" a terminal; any other stored value is kept as it is and
// counts as stored.
TEST(ConnectionSettings, ComputerKindIsReadExactlyAndPresenceNeedsServerAndKind)
{
    const struct {
        const char* stored;
        std::optional<ComputerKind> kind;
    } cases[] = {{"1", ComputerKind::Main}, {"0", ComputerKind::Terminal}, {"01", std::nullopt},
                 {" 1", std::nullopt},      {"7", std::nullopt},           {"", std::nullopt}};
    for (const auto& [stored, kind] : cases) {
        const ConnectionSettings settings{"Lorvane", "SUNUCU", stored, "lorvane", "4913"};
        EXPECT_EQ(settings.Kind(), kind) << stored;
        EXPECT_EQ(settings.Present(), *stored != '\0') << stored;
    }
    EXPECT_FALSE((ConnectionSettings{"Lorvane", "", "1", "lorvane", "4913"}.Present()));
    EXPECT_EQ(StoredComputerKind(ComputerKind::Main), "1");
    EXPECT_EQ(StoredComputerKind(ComputerKind::Terminal), "0");
}

} // namespace
