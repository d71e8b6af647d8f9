// Start-up with the real database store on an embedded pharmacy database: in this process with the real
// forms, and as the real program.
#include "app/RunContext.h"
#include "app/Startup.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseStore.h"
#include "db/SqlQuery.h"
#include "support/QtPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "ui/ApplicationForms.h"
#include "ui/ConnectionSettingsForm.h"
#include "ui/SetupWizard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QStringList IncenicoColumns{"SeriNo", "Durumu", "TumBil", "KIS1", "KIS2", "KIS3", "KIS4", "KIS5", "KIS6"};

// The columns of a table, read on a connection of the test's own; empty when the table is missing.
QStringList ColumnsOf(const QString& table)
{
    QStringList names;
    if (!OpenNamedConnection("probe", {"ECZANE", "Lorvane", "", ""}).ok)
        return names;
    for (const QSqlRecord& row : RunStatement(QSqlDatabase::database("probe"), "pragma table_info(" + table + ")").rows)
        names << row.value("name").toString();
    CloseNamedConnection("probe");
    return names;
}

// The application folder of a start-up in this process, inside the test's folder.
QString AppFolder(const TestEnvironment& env)
{
    QDir().mkpath(env.Root() + "/app");
    return env.Root() + "/app/";
}

// Calls `action` with the first visible top-level widget named `name` once it shows up, for as long
// as `owner` lives.
void WhenShown(QObject& owner, const QString& name, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer(&owner);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible()) {
                timer->deleteLater();
                timer->stop();
                action(widget);
                return;
            }
        }
    });
    timer->start(10);
}

TEST(StartupDatabase, NewDatabaseGetsTheTablesAndTheWizardOpens)
{
    TestEnvironment env;
    CreateTestPharmacy(env);
    ScriptedDialogs dialogs;
    RunObjects run;
    ApplicationForms forms;
    QStringList columnsWhenShown;
    bool settingsShown = false;
    QObject watchers;
    WhenShown(watchers, "ConnectionSettingsForm", [&](QWidget* form) {
        settingsShown = true;
        form->close();
    });
    WhenShown(watchers, "SetupWizard", [&](QWidget* wizard) {
        columnsWhenShown = ColumnsOf("Incenico");
        wizard->close();
    });

    EXPECT_EQ(RunStartup({"1"}, forms, AppFolder(env), run), 0);
    EXPECT_FALSE(settingsShown);
    EXPECT_EQ(columnsWhenShown, IncenicoColumns);
    EXPECT_EQ(ColumnsOf("IncenicoKSM"), (QStringList{"id", "adi", "KDV"}));
    EXPECT_TRUE(TheDatabaseStore->Registers.Active());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST(StartupDatabase, ServerFolderThatDoesNotExistBringsTheSettingsForm)
{
    TestEnvironment env;
    CreateTestPharmacy(env);
    env.StoreSettings({{"AnaMak", "YOK"}});
    ScriptedDialogs dialogs;
    RunObjects run;
    ApplicationForms forms;
    int settingsShown = 0;
    QObject watchers;
    WhenShown(watchers, "ConnectionSettingsForm", [&](QWidget* form) {
        ++settingsShown;
        form->findChild<QPushButton*>("closeButton")->click();
    });

    EXPECT_EQ(RunStartup({"1"}, forms, AppFolder(env), run), 0);
    EXPECT_EQ(settingsShown, 1);
    EXPECT_TRUE(ColumnsOf("Incenico").isEmpty());
    EXPECT_FALSE(TheDatabaseStore->Registers.Active());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST(StartupDatabase, RegisterListThatCannotOpenIsShownAsAnErrorAndEndsWithStatus1)
{
    TestEnvironment env;
    const QString file = CreateTestPharmacy(env);
    ASSERT_TRUE(OpenNamedConnection("setup", {"ECZANE", "Lorvane", "", ""}).ok);
    // A view standing where the table belongs, over a table that is gone: creating fails, reading too.
    RunStatement(QSqlDatabase::database("setup"), "create table gone (a int)");
    RunStatement(QSqlDatabase::database("setup"), "create view Incenico as select * from gone");
    RunStatement(QSqlDatabase::database("setup"), "drop table gone");
    CloseNamedConnection("setup");
    ScriptedDialogs dialogs;
    RunObjects run;
    ApplicationForms forms;

    EXPECT_EQ(RunStartup({"1"}, forms, AppFolder(env), run), 1);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Hata", "no such table: main.gone", "", 2}));
}

// The real program, started as `Ravendo2 1`, prepares the tables before it opens the wizard.
TEST(StartupDatabase, ProgramPreparesNewAndOldDatabases)
{
    for (const bool oldTable : {false, true}) {
        SCOPED_TRACE(oldTable ? "Incenico without KIS6" : "new database");
        TestEnvironment env;
        CreateTestPharmacy(env);
        if (oldTable) {
            ASSERT_TRUE(OpenNamedConnection("setup", {"ECZANE", "Lorvane", "", ""}).ok);
            RunStatement(QSqlDatabase::database("setup"), "CREATE TABLE [Incenico] ([SeriNo] [varchar] (100) COLLATE "
                                                          "Turkish_CI_AS NULL ,[Durumu] [varchar] (10) NULL ,[TumBil] "
                                                          "[varchar] (1) NULL ,[KIS1] [int],[KIS2] [int],[KIS3] "
                                                          "[int],[KIS4] [int],[KIS5] [int])");
            CloseNamedConnection("setup");
        }
        // A copy in the test's folder, so that its report folder lands there.
        const QString executable = AppFolder(env) + QFileInfo(RAVENDO_EXE).fileName();
        ASSERT_TRUE(QFile::copy(RAVENDO_EXE, executable));
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(executable, {"1"});
        ASSERT_TRUE(program.waitForStarted(10000));
        const bool prepared = WaitUntil([] { return ColumnsOf("Incenico") == IncenicoColumns; });
        const bool stillRunning = !program.waitForFinished(300);
        program.kill();
        program.waitForFinished(10000);
        EXPECT_TRUE(prepared);
        EXPECT_TRUE(stillRunning); // the wizard is open: the program waits for the user
        EXPECT_EQ(ColumnsOf("IncenicoKSM"), (QStringList{"id", "adi", "KDV"}));
    }
}

} // namespace
