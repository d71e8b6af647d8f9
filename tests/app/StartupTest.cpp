#include "app/Startup.h"

#include "app/RunContext.h"
#include "db/DatabaseStore.h"
#include "support/OddFiles.h"
#include "support/ScriptedDialogs.h"
#ifndef _WIN32
#include "support/TdsResponder.h"
#endif
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <functional>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Start-up's windows, scripted: each showing of a form runs the next action queued for it.
class ScriptedForms : public StartupForms {
public:
    QStringList events;
    std::deque<std::function<void()>> settingsActions;
    std::deque<std::function<void()>> loginActions;
    bool databaseStoreExistedAtWizard = false;
    bool runContextExistedAtWizard = true;

    void CreateWizard(DatabaseStore&) override
    {
        events << "wizard";
        databaseStoreExistedAtWizard = TheDatabaseStore != nullptr;
        runContextExistedAtWizard = TheRunContext != nullptr;
    }
    void ShowSettingsFormAndWait() override { Run("settings", settingsActions); }
    void ShowLoginFormAndWait() override { Run("login", loginActions); }
    int RunMessageLoop() override
    {
        events << "loop";
        return 0;
    }

private:
    void Run(const char* name, std::deque<std::function<void()>>& actions)
    {
        events << name;
        if (actions.empty())
            return; // closed without doing anything
        auto action = actions.front();
        actions.pop_front();
        action();
    }
};

// What the settings form does when the user saves: writes the store and reports run state 3.
std::function<void()> SaveSettings(const TestEnvironment& env, const char* server)
{
    return [&env, server] {
        env.StoreSettings({{"Tur", "1"}, {"AnaMak", server}});
        TheRunContext->RunState = 3;
    };
}

class StartupTest : public testing::Test {
protected:
    void SetUp() override { QDir().mkpath(appFolder); }
    int Start(const QStringList& arguments = {}) { return RunStartup(arguments, forms, appFolder, run); }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    RunObjects run;
    ScriptedForms forms;
    const QString appFolder = env.Root() + "/app/";
};

TEST_F(StartupTest, DataModuleAndWizardComeBeforeTheRunContext)
{
    Start();
    EXPECT_TRUE(forms.databaseStoreExistedAtWizard);
    EXPECT_FALSE(forms.runContextExistedAtWizard);
    ASSERT_NE(TheRunContext, nullptr);
    EXPECT_EQ(TheRunContext->AppFolder, appFolder);
}

TEST_F(StartupTest, NoStoredSettingsAndFormClosedEndsQuietly)
{
    EXPECT_EQ(Start(), 0);
    EXPECT_THAT(forms.events, ElementsAre("wizard", "settings"));
    EXPECT_EQ(TheRunContext->RunState, 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(QFileInfo(appFolder + "Rapor").isDir()); // created also when the form is shown
}

TEST_F(StartupTest, ServerWithoutMachineTypeCountsAsMissing)
{
    env.StoreSettings({{"AnaMak", "SUNUCU"}});
    Start();
    EXPECT_THAT(forms.events, ElementsAre("wizard", "settings"));
}

TEST_F(StartupTest, SettingsThatDoNotConnectBringTheFormBackUntilItIsClosed)
{
    env.StoreSettings({{"Tur", "0"}, {"AnaMak", "YOK-BOYLE-SUNUCU"}});
    forms.settingsActions = {SaveSettings(env, "HALA-YOK"), SaveSettings(env, "YINE-YOK")};
    EXPECT_EQ(Start(), 0);
    EXPECT_THAT(forms.events, ElementsAre("wizard", "settings", "settings", "settings"));
    EXPECT_EQ(TheRunContext->Settings->server, "YINE-YOK"); // reloaded after each showing
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

#ifndef _WIN32 // the stand-in SQL Server is reached through FreeTDS, the Linux driver
TEST_F(StartupTest, StoredValuesTheDriverCannotCarryAreNamedAndNeverSent)
{
    TdsResponder server;
    UseFreeTdsOn(env, server.Port());
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", "127.0.0.1"}, {"Pass_Name", "a};UID=sa;X={b"}});
    EXPECT_EQ(Start(), 0);
    EXPECT_THAT(forms.events, ElementsAre("wizard", "settings"));
    EXPECT_THAT(dialogs.Messages(),
                ElementsAre(ShownMessage{"Bağlantı Kontrol", "\"Şifre\" değeri sürücüye iletilemez:",
                                         "\";\" ya da başta \"{\" varsa \"}\" kullanılamaz.", 2}));
    EXPECT_EQ(server.Connections(), 0);
}
#endif

TEST_F(StartupTest, ErrorWhileLoadingSettingsIsShownAndEndsWithStatusOne)
{
    QFile blocker(appFolder + "Rapor");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(Start(), 1);
    EXPECT_THAT(forms.events, ElementsAre("wizard"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Last().title, "Hata");
    EXPECT_TRUE(dialogs.Last().line1.startsWith("Rapor klasörü oluşturulamadı"));
    EXPECT_EQ(dialogs.Last().kind, 2);
}

#ifndef _WIN32 // the settings are a file only on POSIX systems
// A pipe where the settings file belongs neither holds start-up up nor passes for missing settings:
// the user is told which file it is, and the start ends.
TEST_F(StartupTest, APipeAsTheSettingsFileIsNamedAndEndsWithStatusOne)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(env.SettingsFile()).path()));
    const NamedPipe pipe(env.SettingsFile());
    ASSERT_TRUE(pipe.Created());
    EXPECT_EQ(Start(), 1);
    EXPECT_FALSE(pipe.ReaderWasStuck());
    EXPECT_THAT(forms.events, ElementsAre("wizard"));
    EXPECT_THAT(
        dialogs.Messages(),
        ElementsAre(ShownMessage{
            "Hata", "Ayar dosyası kullanılamıyor: " + env.SettingsFile() + " (normal bir dosya değil)", "", 2}));
}
#endif

TEST(StartupArguments, OnlyAFirstArgumentOfExactlyOneSkipsTheLogin)
{
    const struct {
        QStringList arguments;
        bool skips;
    } cases[] = {
        {{"1"}, true},   {{"1", "x"}, true}, {{}, false},         {{"01"}, false},
        {{" 1"}, false}, {{"1 "}, false},    {{"x", "1"}, false}, {{""}, false},
    };
    for (const auto& [arguments, skips] : cases)
        EXPECT_EQ(SkipsLogin(arguments), skips) << arguments.join('|').toStdString();
}

} // namespace
