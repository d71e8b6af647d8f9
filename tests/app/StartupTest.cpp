/*
 * Drives RunStartup through ScriptedForms, which stands in for StartupForms by logging each window
 * call in `events` and returning the next queued result. Each test therefore checks the order
 * "wizard", "settings", "login", "loop" together with any notices. Stored settings are written
 * with env.StoreSettings, and SaveSettings plays a form that saves new ones. RunObjects is shared
 * with ScriptedForms, so CreateWizard can see which objects RunStartup has built by then. The last
 * test checks which argument lists make SkipsLogin true.
 */
#include "app/Startup.h"

#include "PharmacyDatabase.h"
#include "app/Message.h"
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

// Start-up's windows, scripted: each showing of a form runs the next action queued for it and ends as
// the action says (a form with no action left is closed without doing anything).
class ScriptedForms : public StartupForms {
public:
    // Holds a reference, so the RunObjects passed in must outlive these forms.
    explicit ScriptedForms(const RunObjects& run) : m_run(run) {}

    // Holds form showings in call order; ShowNotice goes to `notices` instead and leaves no entry
    // here.
    QStringList events;
    std::deque<std::function<SettingsFormResult()>> settingsActions;
    std::deque<std::function<LoginResult()>> loginActions;
    QList<ShownMessage> notices;
    // Both start opposite to what DatabaseStoreAndWizardComeBeforeTheRunContext expects, so that
    // test fails if CreateWizard is never called.
    bool databaseStoreExistedAtWizard = false;
    bool runContextExistedAtWizard = true;

    void CreateWizard(DatabaseStore&) override
    {
        events << "wizard";
        databaseStoreExistedAtWizard = m_run.databaseStore != nullptr;
        runContextExistedAtWizard = m_run.runContext != nullptr;
    }
    SettingsFormResult AskForConnectionSettings(const RunContext&) override
    {
        return Run("settings", settingsActions, SettingsFormResult::GivenUp);
    }
    LoginResult SignIn(const DatabaseStore&, QString&) override
    {
        return Run("login", loginActions, LoginResult::GivenUp);
    }
    void ShowNotice(const Message& notice) override
    {
        notices.append({notice.title, notice.line1, notice.line2, notice.kind});
    }
    int RunWizard(const RunContext&) override
    {
        // Returns 0 at once, so a start-up that reaches this point ends with status 0.
        events << "loop";
        return 0;
    }

private:
    template <typename Result>
    Result Run(const char* name, std::deque<std::function<Result()>>& actions, Result closed)
    {
        // Logged before the queue is checked, so a showing with nothing queued still appears in
        // `events` before it returns `closed`.
        events << name;
        if (actions.empty())
            return closed;
        auto action = actions.front();
        actions.pop_front();
        return action();
    }

    const RunObjects& m_run;
};

// What the settings form does when the user saves: writes the store and says so.
std::function<SettingsFormResult()> SaveSettings(const TestEnvironment& env, const char* server)
{
    // Captures env by reference, so the action must run while the test's environment lives. Only
    // Tur and AnaMak are written; a later test shows that AnaMak without Tur still brings the form
    // back.
    return [&env, server] {
        env.StoreSettings({{"Tur", "1"}, {"AnaMak", server}});
        return SettingsFormResult::Saved;
    };
}

class StartupTest : public testing::Test {
protected:
    void SetUp() override { QDir().mkpath(appFolder); }
    int Start(const QStringList& arguments = {}) { return RunStartup(arguments, forms, appFolder, run); }

    TestEnvironment env;
    RunObjects run;
    // Declared after run, which it references; appFolder follows env because it is built from
    // env.Root().
    ScriptedForms forms{run};
    const QString appFolder = env.Root() + "/app/";
};

TEST_F(StartupTest, DatabaseStoreAndWizardComeBeforeTheRunContext)
{
    Start();
    EXPECT_TRUE(forms.databaseStoreExistedAtWizard);
    EXPECT_FALSE(forms.runContextExistedAtWizard);
    ASSERT_NE(run.runContext, nullptr);
    EXPECT_EQ(run.runContext->AppFolder(), appFolder);
}

TEST_F(StartupTest, NoStoredSettingsAndFormClosedEndsQuietly)
{
    EXPECT_EQ(Start(), 0);
    // No settings are stored and no action is queued, so the form returns GivenUp and start-up
    // ends with 0 and no notice.
    EXPECT_THAT(forms.events, ElementsAre("wizard", "settings"));
    EXPECT_TRUE(forms.notices.isEmpty());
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
    // Three showings: one for the stored server, one after each of the two saves that fail to
    // connect. The third finds the queue empty and closes.
    EXPECT_THAT(forms.events, ElementsAre("wizard", "settings", "settings", "settings"));
    // "YINE-YOK" was written only by the second action, so the settings must be read again after
    // each showing.
    EXPECT_EQ(run.runContext->Settings.server, "YINE-YOK"); // reloaded after each showing
    EXPECT_TRUE(forms.notices.isEmpty());
}

// Settings the form saved are loaded and used: here they connect, start-up goes on to the login, and
// the wizard comes only after a sign-in.
TEST_F(StartupTest, SavedSettingsThatConnectLeadToTheLoginAndTheWizard)
{
    // SaveSettings below names "ECZANE", the database created here, so the saved settings connect.
    CreatePharmacyDatabase(env.DatabaseRoot(), "ECZANE", "Lorvane");
    for (const LoginResult login : {LoginResult::GivenUp, LoginResult::SignedIn}) {
        RunObjects runObjects;
        ScriptedForms scripted(runObjects);
        scripted.settingsActions = {SaveSettings(env, "ECZANE")};
        scripted.loginActions = {[login] {
            return login;
        }};
        // Without this, the second pass would start with the first pass's settings already stored.
        // The expected events assume the settings form comes first.
        env.RemoveStoredSettings();
        EXPECT_EQ(RunStartup({}, scripted, appFolder, runObjects), 0);
        if (login == LoginResult::SignedIn)
            EXPECT_THAT(scripted.events, ElementsAre("wizard", "settings", "login", "loop"));
        else
            EXPECT_THAT(scripted.events, ElementsAre("wizard", "settings", "login"));
    }
}

#ifndef _WIN32 // the stand-in SQL Server is reached through FreeTDS, the Linux driver
TEST_F(StartupTest, StoredValuesTheDriverCannotCarryAreNamedAndNeverSent)
{
    TdsResponder server;
    UseFreeTdsOn(env, server.Port());
    // The password holds ";" and "{"…"}". Start-up must refuse it with a notice naming the field,
    // show the form again, and never open a connection; Connections() stays 0.
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", "127.0.0.1"}, {"Pass_Name", "a};UID=sa;X={b"}});
    EXPECT_EQ(Start(), 0);
    EXPECT_THAT(forms.events, ElementsAre("wizard", "settings"));
    EXPECT_THAT(forms.notices,
                ElementsAre(ShownMessage{"Bağlantı Kontrol", "\"Şifre\" değeri sürücüye iletilemez:",
                                         "\";\" ya da başta \"{\" varsa \"}\" kullanılamaz.", MessageKind::Notice}));
    EXPECT_EQ(server.Connections(), 0);
}
#endif

TEST_F(StartupTest, ErrorWhileLoadingSettingsIsShownAndEndsWithStatusOne)
{
    // A file where the Rapor folder belongs makes LoadSettings throw. Start-up turns that into a
    // "Hata" notice and status 1, with nothing shown after the wizard.
    QFile blocker(appFolder + "Rapor");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(Start(), 1);
    EXPECT_THAT(forms.events, ElementsAre("wizard"));
    ASSERT_EQ(forms.notices.size(), 1);
    EXPECT_EQ(forms.notices.last().title, "Hata");
    EXPECT_TRUE(forms.notices.last().line1.startsWith("Rapor klasörü oluşturulamadı"));
    EXPECT_EQ(forms.notices.last().kind, MessageKind::Notice);
}

#ifndef _WIN32 // the settings are a file only on POSIX systems
// A pipe where the settings file belongs neither holds start-up up nor passes for missing settings:
// the user is told which file it is, and the start ends.
TEST_F(StartupTest, APipeAsTheSettingsFileIsNamedAndEndsWithStatusOne)
{
    // The parent folder must exist before the pipe can be made at the settings file's path.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(env.SettingsFile()).path()));
    const NamedPipe pipe(env.SettingsFile());
    ASSERT_TRUE(pipe.Created());
    EXPECT_EQ(Start(), 1);
    // Opening the pipe must neither block start-up nor count as missing settings.
    EXPECT_FALSE(pipe.ReaderWasStuck());
    EXPECT_THAT(forms.events, ElementsAre("wizard"));
    EXPECT_THAT(forms.notices,
                ElementsAre(ShownMessage{
                    "Hata", "Ayar dosyası kullanılamıyor: " + env.SettingsFile() + " (normal bir dosya değil)", "",
                    MessageKind::Notice}));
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
