// The first start of a workstation without stored settings: start-up opens the connection settings
// form, the user sets the connection up, and start-up goes on to the administrator login.
#include "PharmacyDatabase.h"
#include "app/RunContext.h"
#include "app/Startup.h"
#include "db/DatabaseStore.h"
#include "support/GuiDriver.h"
#include "support/QtPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/SsrpResponder.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "ui/ApplicationForms.h"
#include "ui/ConnectionSettingsForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gmock/gmock.h>

namespace {

class SettingsFlowTest : public testing::Test {
protected:
    void SetUp() override
    {
        CreatePharmacyDatabase(env.DatabaseRoot(), "ECZANE", "Lorvane"); // nothing stored yet
        QDir().mkpath(appFolder);
        // The login is where this flow ends: record that it came, then close it.
        OnWindow(watchers, "LoginForm", [this](QWidget* login) {
            loginShown = true;
            login->close();
        });
    }
    TestEnvironment env;
    ScriptedDialogs dialogs;
    RunObjects run;
    ApplicationForms forms;
    QObject watchers;
    bool loginShown = false;
    const QString appFolder = env.Root() + "/app/";
};

TEST_F(SettingsFlowTest, ManualSetUpIsTestedSavedAndStartUpGoesOnToTheLogin)
{
    QString status;
    OnWindow(watchers, "ConnectionSettingsForm", [&status](QWidget* window) {
        auto* form = static_cast<ConnectionSettingsForm*>(window);
        form->manualRadio->click();
        form->proceedButton->click(); // "Ayrıntılar"
        for (const auto& [field, text] : {std::pair{form->serverEdit, "ECZANE"},
                                          {form->databaseEdit, "Lorvane"},
                                          {form->userEdit, "kasa"},
                                          {form->passwordEdit, "şifre"}}) {
            field->clear();
            TypeText(field, text);
        }
        form->testButton->click();
        status = form->connectionStatus->text();
        form->proceedButton->click(); // "Kaydet"
    });

    EXPECT_EQ(RunStartup({}, forms, appFolder, run), 0);
    EXPECT_EQ(status, "Başarılı");
    const QMap<QString, QString> expected{
        {"Tur", "0"}, {"AnaMak", "ECZANE"}, {"Data_Name", "Lorvane"}, {"User_Name", "kasa"}, {"Pass_Name", "şifre"}};
    EXPECT_EQ(env.StoredSettings(), expected);
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// The main computer's SQL Server is a named instance: offered as the connection names it, stored as
// offered, and start-up goes on with it.
TEST_F(SettingsFlowTest, TerminalPicksTheServerFoundOnTheNetwork)
{
    CreatePharmacyDatabase(env.DatabaseRoot(), "ECZANE\\SQLEXPRESS", "Lorvane");
    SsrpResponder responder({{SsrpResponder::Answer({{"ECZANE", "SQLEXPRESS"}})}});
    qputenv("RAVENDO_SSRP_TARGET", responder.Target().c_str());
    qputenv("RAVENDO_SSRP_TIMING", "2000,300,3000");
    QStringList offered;
    OnWindow(watchers, "ConnectionSettingsForm", [&offered](QWidget* window) {
        auto* form = static_cast<ConnectionSettingsForm*>(window);
        EXPECT_TRUE(form->terminalRadio->isChecked()); // no "Data" folder beside the program
        form->proceedButton->click();                  // "Devam": the search
        for (int i = 0; i < form->mainComputerCombo->count(); ++i)
            offered << form->mainComputerCombo->itemText(i);
        form->mainComputerCombo->setCurrentIndex(0);
        form->proceedButton->click(); // "Kaydet"
    });

    EXPECT_EQ(RunStartup({}, forms, appFolder, run), 0);
    EXPECT_EQ(offered, QStringList{"ECZANE\\SQLEXPRESS"});
    EXPECT_EQ(env.StoredSettings(), (QMap<QString, QString>{{"Tur", "0"}, {"AnaMak", "ECZANE\\SQLEXPRESS"}}));
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

} // namespace
