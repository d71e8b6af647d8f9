// What the connection settings form checks and stores, and when, without its window.
#include "app/ConnectionSettingsPolicy.h"

#include "app/RunContext.h"
#include "support/QtPrinting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets its own environment: an app folder, and an empty SUNUCU/Eczane.sqlite3 that the
// reachable values name, with the run context's settings loaded afterwards.
class ConnectionSettingsPolicyTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(appFolder);
        QDir().mkpath(env.DatabaseRoot() + "/SUNUCU");
        QFile database(env.DatabaseRoot() + "/SUNUCU/Eczane.sqlite3");
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        runContext.LoadSettings();
    }

    TestEnvironment env;
    const QString appFolder = env.Root() + "/app/";
    RunContext runContext{appFolder};
    const ConnectionValues reachable{"SUNUCU", "Eczane", "kasiyer", "şifre"};
};

TEST_F(ConnectionSettingsPolicyTest, TheActionFollowsTheChoiceAndTheStepShown)
{
    EXPECT_FALSE(ConnectionSettingsPolicy(runContext).MainComputerPossible()); // no "Data" folder yet
    // Once the Data folder exists, a policy made afterwards allows the main computer, chooses it
    // by default and saves at once.
    QDir().mkpath(appFolder + "Data");
    ConnectionSettingsPolicy policy(runContext);
    EXPECT_TRUE(policy.MainComputerPossible());
    EXPECT_EQ(policy.Choice(), SetupKind::MainComputer);
    EXPECT_EQ(policy.Action(), ProceedAction::Save);

    // Manual and terminal each need one more page before saving, and going back to the choice asks
    // for the manual details again.
    policy.Choose(SetupKind::Manual);
    EXPECT_EQ(policy.Action(), ProceedAction::ShowDetails);
    policy.DetailsShown();
    EXPECT_EQ(policy.Action(), ProceedAction::Save);
    policy.BackToChoice();
    EXPECT_EQ(policy.Action(), ProceedAction::ShowDetails);
    policy.Choose(SetupKind::Terminal);
    EXPECT_EQ(policy.Action(), ProceedAction::SearchNetwork);
    policy.MainComputerNameAsked();
    EXPECT_EQ(policy.Action(), ProceedAction::Save);
}

// A manual save needs a connection test that passed after the last edit; a test refused for a missing
// value tries nothing and leaves the verification as it was.
TEST_F(ConnectionSettingsPolicyTest, ManualValuesAreStoredOnlyAfterAPassedTest)
{
    ConnectionSettingsPolicy policy(runContext);
    policy.Choose(SetupKind::Manual);
    const ManualSettings manual{ComputerKind::Main, reachable};
    ASSERT_TRUE(policy.Save(manual, {}).has_value());
    EXPECT_EQ(policy.Save(manual, {})->name, "manualNotVerified");

    // nullopt means the connection test passed; a refusal carries a notice with a name.
    EXPECT_EQ(policy.TestConnection(reachable), std::nullopt);
    EXPECT_TRUE(policy.Verified());
    ConnectionValues missing = reachable;
    missing.password.clear();
    EXPECT_EQ(policy.TestConnection(missing)->name, "manualValuesMissing");
    // A refused test tried nothing, so the earlier verification stays.
    EXPECT_TRUE(policy.Verified());
    // Any edit drops the verification, so the save is refused again and nothing has been stored.
    policy.ManualValuesEdited();
    EXPECT_FALSE(policy.Verified());
    EXPECT_EQ(policy.Save(manual, {})->name, "manualNotVerified");
    EXPECT_TRUE(env.StoredSettings().isEmpty());

    ASSERT_EQ(policy.TestConnection(reachable), std::nullopt);
    EXPECT_EQ(policy.Save(manual, {}), std::nullopt);
    // ComputerKind::Main is stored as Tur 1, with the connection values written as given.
    const QMap<QString, QString> expected{
        {"Tur", "1"}, {"AnaMak", "SUNUCU"}, {"Data_Name", "Eczane"}, {"User_Name", "kasiyer"}, {"Pass_Name", "şifre"}};
    EXPECT_EQ(env.StoredSettings(), expected);
}

} // namespace
