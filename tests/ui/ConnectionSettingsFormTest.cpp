/*
 * Drives ConnectionSettingsForm through clicks and typing, checking which panels and captions
 * appear for the main-computer, terminal and manual choices, which messages are shown, what lands
 * in the settings store and what RunState ends as. The fixture points the global TheRunContext at
 * its own RunContext with an app folder under the test environment. Open loads the settings and
 * shows a new form held in a QPointer, so a test can see when closing has destroyed the form.
 * ScriptedDialogs collects the messages the form shows. The scripted network, the SSRP responder
 * and the TDS responder supply the host search and server logins. Embedded databases are empty
 * files under the environment's database root.
 */
#include "app/RunContext.h"
#include "platform/computer_name.h"
#include "support/GuiDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedNetwork.h"
#include "support/SsrpResponder.h"
#ifndef _WIN32
#include "support/TdsResponder.h"
#endif
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "ui/ConnectionSettingsForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Messages the form is expected to show, compared whole: a title, two text lines (line1 and line2
// below) and a number, used as given.
const ShownMessage NotVerifiedSave{"Bağlantı Kontrol", "Bağlantı başarısız.", "Girdiğiniz bilgileri kontrol ediniz.",
                                   2};
const ShownMessage FieldsMissing{"Bağlantı Kontrol", "Lütfen bilgileri", "Tamamlayınız.", 2};
const ShownMessage MainUnreachable{"Makine Adı", "Ana makine ile bağlantı kurulamadı.",
                                   "Programı kapatıp tekrar açınız.", 2};
const ShownMessage TerminalUnreachable{"Makine Adı", "Ana makine ile bağlantı kurulamadı.",
                                       "Lütfen ana makine adını doğru seçiniz.", 2};
const ShownMessage NoMainName{"Makine Adı", "Terminal makine tanımlama işlemi için", "Ana Makine adını seçiniz.", 2};

QString ThisComputer()
{
    // The host name, used as the main computer's server folder and as the AnaMak value it saves.
    return QString::fromStdString(platform::ComputerName());
}

class ConnectionSettingsFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        // appFolder ends in "/", so Open's appFolder + "Data" is a folder inside it.
        QDir().mkpath(appFolder);
        TheRunContext = &runContext;
        runContext.AppFolder = appFolder;
    }
    void TearDown() override
    {
        // If closing has already destroyed the form, the QPointer is null and deleting it does
        // nothing.
        delete form.data();
        TheRunContext = nullptr;
    }

    // Shows the form as start-up does: settings loaded, run state 1 (or as given).
    ConnectionSettingsForm* Open(bool dataFolder = true, int runState = 1)
    {
        // Whether the "Data" folder exists decides whether the main-computer choice is offered, as
        // the first test checks.
        if (dataFolder)
            QDir().mkpath(appFolder + "Data");
        else
            QDir(appFolder + "Data").removeRecursively();
        // Settings are loaded after the folder is set up and before the form is built.
        runContext.LoadSettings();
        runContext.RunState = runState;
        form = new ConnectionSettingsForm();
        // The form's global pointer; closing must leave it null, as the close test checks.
        TheConnectionSettingsForm = form;
        form->show();
        return form;
    }

    // An embedded database: the server folder and the database file in it.
    void CreateDatabase(const QString& server, const QString& database = "Lorvane")
    {
        // The database is an empty file named database + ".sqlite3" in a folder named after the
        // server.
        ASSERT_TRUE(QDir().mkpath(env.DatabaseRoot() + "/" + server));
        QFile file(env.DatabaseRoot() + "/" + server + "/" + database + ".sqlite3");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    static void Click(QAbstractButton* button)
    {
        // Stops the test at once, naming the button, instead of clicking a hidden button to no
        // effect.
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static void Type(QLineEdit* field, const QString& text)
    {
        // Select-all then Delete clears the field with real key events, so the form sees edits as
        // a user would make them.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        TypeText(field, text);
    }
    bool Closed()
    {
        // Waits until the form has been destroyed, not merely hidden.
        return WaitUntil([this] { return form.isNull(); });
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    RunContext runContext;
    QPointer<ConnectionSettingsForm> form;
    // Declared after env, so env is already built when Root() is called here.
    const QString appFolder = env.Root() + "/app/";
};

TEST_F(ConnectionSettingsFormTest, OpensWithTheTypeChoiceAndTheCaptionFollowsTheType)
{
    const struct {
        bool dataFolder;
        bool mainPossible;
        QString caption;
    } cases[] = {{true, true, "Kaydet"}, {false, false, "Devam"}};
    for (const auto& [dataFolder, mainPossible, caption] : cases) {
        Open(dataFolder);
        EXPECT_EQ(form->windowTitle(), "Veritabanı Bilgileri");
        EXPECT_EQ(form->size(), QSize(333, 288));
        EXPECT_EQ(form->mainComputerRadio->isEnabled(), mainPossible);
        EXPECT_EQ(form->mainComputerRadio->isChecked(), mainPossible);
        EXPECT_EQ(form->terminalRadio->isChecked(), !mainPossible);
        EXPECT_EQ(form->proceedButton->text(), caption);
        EXPECT_TRUE(form->computerKindPanel->isVisible());
        for (QWidget* hidden : std::initializer_list<QWidget*>{form->mainComputerPanel, form->manualPanel,
                                                               form->backButton, form->searchPanel})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        // Destroys this case's form so the next Open builds a new one.
        delete form.data();
    }

    Open();
    Click(form->manualRadio);
    EXPECT_EQ(form->proceedButton->text(), "Ayrıntılar");
    Click(form->terminalRadio);
    EXPECT_EQ(form->proceedButton->text(), "Devam");
    Click(form->mainComputerRadio);
    EXPECT_EQ(form->proceedButton->text(), "Kaydet");
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(ConnectionSettingsFormTest, MainComputerSavesOnlyTurAndAnaMakOnceItsDatabaseAnswers)
{
    env.StoreSettings({{"Data_Name", "Eczane"}, {"User_Name", "sa"}, {"Pass_Name", "gizli"}, {"Tur", "0"}});
    Open();

    // This click fails, so "Tur" must keep its stored "0".
    Click(form->proceedButton); // "Kaydet": no server folder named after this computer yet
    EXPECT_THAT(dialogs.Messages(), ElementsAre(MainUnreachable));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(env.StoredSettings().value("Tur"), "0");

    CreateDatabase(ThisComputer(), "Eczane");
    Click(form->proceedButton);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(runContext.RunState, 3);
    // Still only the earlier message: a successful save shows none.
    EXPECT_EQ(dialogs.Messages().size(), 1);
    const QMap<QString, QString> expected{
        {"Tur", "1"}, {"AnaMak", ThisComputer()}, {"Data_Name", "Eczane"}, {"User_Name", "sa"}, {"Pass_Name", "gizli"}};
    // Only Tur and AnaMak change; the other stored values are kept.
    EXPECT_EQ(env.StoredSettings(), expected);
}

TEST_F(ConnectionSettingsFormTest, MainComputerOnAnEmptyStoreLeavesTheOtherValuesToTheirDefaults)
{
    CreateDatabase(ThisComputer()); // the default database name
    Open();
    Click(form->proceedButton);
    ASSERT_TRUE(Closed());
    // Nothing but the two keys is written when no other values were stored.
    EXPECT_THAT(env.StoredSettings().keys(), UnorderedElementsAre("Tur", "AnaMak"));
}

TEST_F(ConnectionSettingsFormTest, TerminalSearchFillsTheListOnceAndLeavesTheTypedTextAlone)
{
    // One workgroup holding this computer between A and B; the list must offer only A and B,
    // leaving out the form's own host.
    ScriptedNetwork network = ScriptedNetwork::Workgroups({{"ECZANE", {"A", ThisComputer().toStdString(), "B"}}});
    bool busyStripShown = false;
    // Samples, on the interface thread, during the search's network open, whether the busy strip
    // shows while the buttons and the manual choice are disabled.
    network.onOpen = [this, &busyStripShown](const std::string&) {
        OnUserInterfaceThread([&] {
            busyStripShown =
                form->searchPanel->isVisible() && !form->buttonPanel->isEnabled() && !form->manualRadio->isEnabled();
        });
    };
    const InstalledNetwork installed(network);
    Open(false);

    Click(form->proceedButton); // "Devam"
    EXPECT_TRUE(busyStripShown);
    ASSERT_EQ(form->mainComputerCombo->count(), 2);
    EXPECT_EQ(form->mainComputerCombo->itemText(0), "A");
    EXPECT_EQ(form->mainComputerCombo->itemText(1), "B");
    EXPECT_EQ(form->mainComputerCombo->currentIndex(), -1); // nothing selected
    EXPECT_EQ(form->mainComputerCombo->currentText(), "");
    EXPECT_FALSE(form->searchPanel->isVisible());
    EXPECT_TRUE(form->buttonPanel->isEnabled());
    EXPECT_TRUE(form->manualRadio->isEnabled());
    EXPECT_FALSE(form->mainComputerRadio->isEnabled()); // still no "Data" folder
    EXPECT_TRUE(form->mainComputerPanel->isVisible());
    EXPECT_TRUE(form->backButton->isVisible());
    EXPECT_EQ(form->proceedButton->text(), "Kaydet");
    EXPECT_EQ(form->focusWidget(), form->mainComputerCombo);

    // Opens so far; going back and pressing "Devam" again must not search again.
    const int opens = network.opens;
    Click(form->backButton);
    EXPECT_FALSE(form->mainComputerPanel->isVisible());
    EXPECT_FALSE(form->backButton->isVisible());
    EXPECT_EQ(form->proceedButton->text(), "Devam");
    Click(form->proceedButton);
    EXPECT_EQ(network.opens, opens); // no second search
    EXPECT_EQ(form->mainComputerCombo->count(), 2);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(ConnectionSettingsFormTest, EmptyOrFailingNetworkLeavesTheListEmptyAndTheNextDevamSearchesAgain)
{
    ScriptedNetwork failing = ScriptedNetwork::Workgroups({{"ECZANE", {"A", "B"}}});
    // Opening the top container fails; the other network opens it but finds nothing.
    failing.failingOpens = {""};
    ScriptedNetwork empty;
    empty.contents[""] = {};
    for (ScriptedNetwork* network : {&failing, &empty}) {
        const InstalledNetwork installed(*network);
        Open(false);
        Click(form->proceedButton);
        EXPECT_EQ(form->mainComputerCombo->count(), 0);
        EXPECT_TRUE(form->mainComputerPanel->isVisible()); // the name can still be typed
        Click(form->backButton);
        Click(form->proceedButton);
        // One search per "Devam": an empty or failed result is not kept, so the second press
        // searches again.
        EXPECT_EQ(network->opens, 2);
        delete form.data();
    }
}

TEST_F(ConnectionSettingsFormTest, TerminalSaveChecksTheNameAsEnteredAndStoresItUnchanged)
{
    CreateDatabase(" SUNUCU ");
    CreateDatabase("ŞUBE");
    const struct {
        QString typed;
        QList<ShownMessage> messages;
        bool saved;
    } cases[] = {
        {"   ", {NoMainName}, false},
        {"", {NoMainName}, false},
        {"SUNUCU", {TerminalUnreachable}, false}, // the folder is " SUNUCU ": the blanks belong to the name
        {" SUNUCU ", {}, true},
        {"ŞUBE", {}, true},
    };
    for (const auto& [typed, messages, saved] : cases) {
        env.RemoveStoredSettings();
        dialogs.Forget();
        Open(false);
        Click(form->proceedButton);
        TypeText(form->mainComputerCombo, typed);
        ASSERT_EQ(form->mainComputerCombo->currentText(), typed);
        Click(form->proceedButton);
        EXPECT_EQ(dialogs.Messages(), messages) << typed.toStdString();
        // Runs the deferred deletion so form.isNull() tells whether the save closed the form.
        ProcessEvents(); // a save closes the form, which is destroyed here
        EXPECT_EQ(form.isNull(), saved) << typed.toStdString();
        if (saved) {
            EXPECT_EQ(env.StoredSettings(), (QMap<QString, QString>{{"Tur", "0"}, {"AnaMak", typed}}));
            EXPECT_EQ(runContext.RunState, 3);
        } else {
            EXPECT_TRUE(env.StoredSettings().isEmpty());
            EXPECT_EQ(runContext.RunState, 1);
            delete form.data();
        }
    }
}

TEST_F(ConnectionSettingsFormTest, DetailsShowTheStoredValuesEachTimeTheyAreOpened)
{
    const struct {
        const char* storedKind;
        int index;
    } cases[] = {{"1", 1}, {"0", 0}, {"7", 0}, {"x", 0}, {"", 0}};
    for (const auto& [storedKind, index] : cases) {
        // Values that are absent, and the empty stored password, appear as the fixed defaults
        // checked below.
        env.StoreSettings({{"Tur", storedKind}, {"AnaMak", "SUNUCU"}, {"Pass_Name", ""}});
        Open();
        Click(form->manualRadio);
        Click(form->proceedButton); // "Ayrıntılar"
        EXPECT_TRUE(form->manualPanel->isVisible());
        EXPECT_TRUE(form->backButton->isVisible());
        EXPECT_EQ(form->proceedButton->text(), "Kaydet");
        EXPECT_EQ(form->computerKindCombo->currentIndex(), index) << "Tur " << storedKind;
        EXPECT_EQ(form->serverEdit->text(), "SUNUCU");
        EXPECT_EQ(form->databaseEdit->text(), "Lorvane");
        EXPECT_EQ(form->userEdit->text(), "lorvane");
        EXPECT_EQ(form->passwordEdit->text(), "4913");
        EXPECT_EQ(form->passwordEdit->echoMode(), QLineEdit::Password);

        Type(form->serverEdit, "BASKA");
        Click(form->backButton);
        EXPECT_FALSE(form->manualPanel->isVisible());
        EXPECT_EQ(form->serverEdit->text(), "BASKA"); // kept while going back
        EXPECT_EQ(form->proceedButton->text(), "Ayrıntılar");
        Click(form->proceedButton);
        // Reopening the details reloads the stored values, discarding "BASKA".
        EXPECT_EQ(form->serverEdit->text(), "SUNUCU"); // filled again from the stored values
        delete form.data();
    }
}

TEST_F(ConnectionSettingsFormTest, ManualSaveNeedsASuccessfulTestAfterTheLastEdit)
{
    CreateDatabase("SUNUCU", "Eczane");
    Open();
    Click(form->manualRadio);
    Click(form->proceedButton);
    // The status starts as failed, so saving straight away is refused.
    EXPECT_EQ(form->connectionStatus->text(), "Başarısız");
    Click(form->proceedButton); // "Kaydet" right after "Ayrıntılar"
    EXPECT_THAT(dialogs.Messages(), ElementsAre(NotVerifiedSave));

    Type(form->serverEdit, "SUNUCU");
    Type(form->databaseEdit, "Eczane");
    Type(form->userEdit, "kasiyer");
    // Characters such as ";", "{" and "}" go to the embedded database and the store unchanged.
    Type(form->passwordEdit, "ş;{}");
    Click(form->testButton);
    EXPECT_EQ(form->connectionStatus->text(), "Başarılı");

    for (QLineEdit* field : {form->serverEdit, form->databaseEdit, form->userEdit, form->passwordEdit}) {
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, "x");
        // The text is back to what was tested, yet any edit resets the status to failed.
        QTest::keyClick(field, Qt::Key_Backspace); // back to the tested text, still an edit
        EXPECT_EQ(form->connectionStatus->text(), "Başarısız") << field->objectName().toStdString();
        Click(form->proceedButton);
        EXPECT_EQ(dialogs.Last(), NotVerifiedSave);
        Click(form->testButton);
        EXPECT_EQ(form->connectionStatus->text(), "Başarılı");
    }
    // One refusal before the loop plus one per field: 1 + 4 = 5.
    EXPECT_EQ(dialogs.Messages().size(), 5);
    EXPECT_TRUE(env.StoredSettings().isEmpty());

    // Changing the type keeps a successful status, since the type is not part of the connection.
    form->computerKindCombo->setCurrentIndex(1); // the type is no part of the test
    EXPECT_EQ(form->connectionStatus->text(), "Başarılı");
    Click(form->proceedButton);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(runContext.RunState, 3);
    const QMap<QString, QString> expected{
        {"Tur", "1"}, {"AnaMak", "SUNUCU"}, {"Data_Name", "Eczane"}, {"User_Name", "kasiyer"}, {"Pass_Name", "ş;{}"}};
    EXPECT_EQ(env.StoredSettings(), expected);
}

TEST_F(ConnectionSettingsFormTest, TestRefusesEmptyFieldsButTriesFieldsOfBlanks)
{
    CreateDatabase("SUNUCU");
    const struct {
        const char* field;
        QString text;
        QString status;
        bool refused;
    } cases[] = {
        {"serverEdit", "", "Başarılı", true},
        {"passwordEdit", "", "Başarılı", true},
        {"passwordEdit", "   ", "Başarılı", false}, // an embedded database has no logins
        {"serverEdit", "  ", "Başarısız", false},
    };
    for (const auto& [field, text, status, refused] : cases) {
        dialogs.Forget();
        Open();
        Click(form->manualRadio);
        Click(form->proceedButton);
        Type(form->serverEdit, "SUNUCU");
        Click(form->testButton);
        ASSERT_EQ(form->connectionStatus->text(), "Başarılı");
        Type(Child<QLineEdit>(form, field), text);
        // Set by hand so that a refused test, which must not touch the status, can be told from
        // one that ran.
        form->connectionStatus->setText("Başarılı"); // to see whether a refused test touches it
        Click(form->testButton);
        EXPECT_EQ(form->connectionStatus->text(), status) << field << " '" << text.toStdString() << "'";
        if (refused) {
            EXPECT_THAT(dialogs.Messages(), ElementsAre(FieldsMissing));
        } else if (status == "Başarısız") {
            ASSERT_EQ(dialogs.Messages().size(), 1);
            EXPECT_EQ(dialogs.Last().line1, "Hata :");
            EXPECT_FALSE(dialogs.Last().line2.isEmpty()); // the connection's own error text
        } else {
            EXPECT_TRUE(dialogs.Messages().isEmpty());
        }
        delete form.data();
    }
}

TEST_F(ConnectionSettingsFormTest, ValuesCodePage1254CannotHoldAreRefusedNotStored)
{
    const ShownMessage manualRefused{"Bağlantı Kontrol", "Girdiğiniz bilgilerde kullanılamayan",
                                     "karakterler var, lütfen düzeltiniz.", 2};
    const ShownMessage terminalRefused{"Makine Adı", "Girdiğiniz bilgilerde kullanılamayan",
                                       "karakterler var, lütfen düzeltiniz.", 2};
    CreateDatabase("SUNUCU");

    Open();
    Click(form->manualRadio);
    Click(form->proceedButton);
    Type(form->serverEdit, "SUNUCU");
    Type(form->userEdit, "kasiyer€");   // in the code page
    Type(form->passwordEdit, "şifre✓"); // not in it
    // The connection test itself passes; the code-page check applies when saving.
    Click(form->testButton);
    ASSERT_EQ(form->connectionStatus->text(), "Başarılı");
    Click(form->proceedButton);
    EXPECT_THAT(dialogs.Messages(), ElementsAre(manualRefused));
    EXPECT_TRUE(form->isVisible());
    Type(form->passwordEdit, "şifre");
    Click(form->testButton);
    Click(form->proceedButton);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(env.StoredSettings().value("User_Name"), "kasiyer€");

    env.RemoveStoredSettings();
    dialogs.Forget();
    Open(false);
    Click(form->proceedButton);
    // Sets the name directly, without typed key events.
    form->mainComputerCombo->setEditText("SUNUCU✓");
    Click(form->proceedButton);
    EXPECT_THAT(dialogs.Messages(), ElementsAre(terminalRefused));
    EXPECT_TRUE(env.StoredSettings().isEmpty());
}

// A value the database driver cannot carry is named before any connection is tried, typed or stored;
// nothing is stored. A value it can carry reaches the server as typed.
#ifndef _WIN32 // the stand-in SQL Server is reached through FreeTDS, the Linux driver
TEST_F(ConnectionSettingsFormTest, ValuesTheDriverCannotCarryAreRefusedBeforeConnecting)
{
    TdsResponder server;
    UseFreeTdsOn(env, server.Port());
    // The rule the form states for a driver value: no ";" anywhere, and no "}" when the value
    // starts with "{".
    const QString cannotCarry = "\";\" ya da başta \"{\" varsa \"}\" kullanılamaz.";

    Open();
    Click(form->manualRadio);
    Click(form->proceedButton);
    Type(form->serverEdit, "127.0.0.1");
    Type(form->databaseEdit, "Lorvane");
    Type(form->userEdit, "lorvane");
    // Holds ";" and starts after "}" with a "{", so it is refused and no connection is opened.
    Type(form->passwordEdit, "a};UID=sa;X={b");
    Click(form->testButton);
    EXPECT_THAT(dialogs.Messages(),
                ElementsAre(ShownMessage{"Bağlantı Kontrol", "\"Şifre\" değeri sürücüye iletilemez:", cannotCarry, 2}));
    EXPECT_EQ(form->connectionStatus->text(), "Başarısız");
    EXPECT_EQ(server.Connections(), 0);

    dialogs.Forget();
    // A "}" in a value not starting with "{" is allowed and reaches the server unchanged.
    Type(form->passwordEdit, "p}w");
    Click(form->testButton);
    ASSERT_EQ(server.Logins().size(), 1);
    EXPECT_EQ(server.Logins()[0].password, "p}w");
    EXPECT_EQ(server.Logins()[0].user, "lorvane");
    EXPECT_EQ(dialogs.Last().line1, "Hata :");
    delete form.data();

    // The terminal's check uses the stored login: a stored password the driver cannot carry is named.
    env.StoreSettings({{"Pass_Name", "x};Database=master;X={y"}});
    dialogs.Forget();
    Open(false);
    Click(form->proceedButton);
    form->mainComputerCombo->setEditText("127.0.0.1");
    Click(form->proceedButton);
    EXPECT_THAT(dialogs.Messages(),
                ElementsAre(ShownMessage{"Makine Adı", "\"Şifre\" değeri sürücüye iletilemez:", cannotCarry, 2}));
    // Still the one connection from the manual test: the terminal's refused check opened none.
    EXPECT_EQ(server.Connections(), 1);
    // Tur is only written by a successful save.
    EXPECT_FALSE(env.StoredSettings().contains("Tur"));
    EXPECT_TRUE(form->isVisible());
}

// A named instance found on the network is handed to the driver as it stands: FreeTDS asks the
// browser on UDP 1434 of the server's host for the instance's port and logs in there, with the
// terminal's check and with the manual panel's test alike.
TEST_F(ConnectionSettingsFormTest, AFoundNamedInstanceIsReachedThroughItsHostsBrowser)
{
    const char* host = "127.0.14.34"; // a loopback address of the test's own
    TdsResponder server(host);
    // Answers the instance look-up for ECZANE with the TDS responder's port, from UDP 1434 on the
    // same address.
    SsrpResponder browser({{SsrpResponder::Answer({{host, "ECZANE", server.Port()}})}}, host, 1434);
    // No fixed port is given, so the driver must ask the browser.
    UseFreeTdsOn(env, std::nullopt);
    qputenv("RAVENDO_SSRP_TARGET", browser.Target().c_str());
    qputenv("RAVENDO_SSRP_TIMING", "2000,300,3000");
    env.StoreSettings({{"Data_Name", "Lorvane"}, {"User_Name", "kasa"}, {"Pass_Name", "şifre"}});
    const QString chosen = QString(host) + "\\ECZANE";

    Open(false);
    Click(form->proceedButton); // "Devam": the search
    ASSERT_EQ(form->mainComputerCombo->count(), 1);
    ASSERT_EQ(form->mainComputerCombo->itemText(0), chosen);
    form->mainComputerCombo->setCurrentIndex(0);
    Click(form->proceedButton);                                             // "Kaydet": the terminal's check
    // The TDS responder refuses every login, so the check reports the host as unreachable.
    EXPECT_THAT(dialogs.Messages(), ElementsAre(TerminalUnreachable)); // the stand-in refuses every login

    Click(form->backButton);
    Click(form->manualRadio);
    Click(form->proceedButton); // "Ayrıntılar"
    Type(form->serverEdit, chosen);
    Click(form->testButton); // "Bağlantısı Test Et"
    EXPECT_EQ(dialogs.Last().line1, "Hata :");

    const QList<TdsResponder::Login> logins = server.Logins();
    ASSERT_EQ(logins.size(), 2);
    for (const TdsResponder::Login& login : logins) {
        // FreeTDS 1.3 cuts the instance off the host in place, with a NUL that stays in the name it sends.
        EXPECT_EQ(QString(login.server).replace(QChar(0), '\\'), chosen);
        EXPECT_EQ(login.database, "Lorvane");
        EXPECT_EQ(login.user, "kasa");
        EXPECT_EQ(login.password, "şifre");
    }
    // At least three: one for the search and one look-up for each of the two connections.
    EXPECT_GE(browser.Requests().size(), 3u); // the search, then one look-up per connection
}
#endif

TEST_F(ConnectionSettingsFormTest, EveryCloseWithoutASaveLeavesRunStateOne)
{
    const struct {
        const char* what;
        std::function<void(ConnectionSettingsForm*)> close;
    } cases[] = {
        {"Kapat",
         [](ConnectionSettingsForm* f) {
             Click(f->closeButton);
         }},
        {"close box",
         [](ConnectionSettingsForm* f) {
             f->close();
         }},
        {"after a failed save",
         [](ConnectionSettingsForm* f) {
             Click(f->proceedButton); // main computer without a database
             Click(f->closeButton);
         }},
        {"from the manual details",
         [](ConnectionSettingsForm* f) {
             Click(f->manualRadio);
             Click(f->proceedButton);
             Click(f->proceedButton); // refused: not tested
             f->close();
         }},
    };
    for (const auto& [what, close] : cases) {
        // Starts at run state 0, so ending at 1 shows that each close sets it.
        Open(true, 0);
        close(form);
        EXPECT_TRUE(Closed()) << what;
        EXPECT_EQ(runContext.RunState, 1) << what;
        EXPECT_TRUE(TheConnectionSettingsForm.isNull()) << what;
    }
    // No close in any case wrote to the store.
    EXPECT_TRUE(env.StoredSettings().isEmpty());
}

TEST_F(ConnectionSettingsFormTest, ClosingDuringTheSearchStopsItAndDestroysTheFormAfterwards)
{
    // Three workgroups, searched in order; the close happens while W2 is being opened, so W3 is
    // never reached.
    ScriptedNetwork network = ScriptedNetwork::Workgroups({{"W1", {"A"}}, {"W2", {"B"}}, {"W3", {"C"}}});
    bool aliveAfterClose = false;
    network.onOpen = [this, &aliveAfterClose](const std::string& container) {
        if (container != "W2")
            return;
        OnUserInterfaceThread([&] {
            form->close(); // the user closes the window while the search runs
            ProcessEvents();
            // The form must still exist after the close and the processed events: its destruction
            // waits until the search has returned.
            aliveAfterClose = !form.isNull() && form->mainComputerCombo != nullptr;
        });
    };
    const InstalledNetwork installed(network);
    Open(false);
    Click(form->proceedButton);
    EXPECT_TRUE(aliveAfterClose);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(runContext.RunState, 1);
    // The search's opens, counted up to the one during which the close happened.
    EXPECT_EQ(network.opens, 4); // top, network, W1, W2: the search stopped there
    // Every enumeration the search started was closed again.
    EXPECT_EQ(network.OpenEnumerations(), 0);
}

TEST_F(ConnectionSettingsFormTest, FailedWriteGoesToTheErrorDisplayAndTheFormStays)
{
    CreateDatabase(ThisComputer());
    Open();
    // Broken after Open, so the settings loaded and only the save's write fails.
    env.BreakSettingsStore();
    Click(form->proceedButton);
#ifdef _WIN32
    // On Windows only the count of errors is checked; elsewhere the error text names the settings
    // file.
    EXPECT_EQ(dialogs.Errors().size(), 1);
#else
    EXPECT_EQ(dialogs.Errors(),
              QStringList{"Ayar dosyası kullanılamıyor: " + env.SettingsFile() + " (normal bir dosya değil)"});
#endif
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(runContext.RunState, 1);
}

TEST_F(ConnectionSettingsFormTest, HostNameFieldTurnsYellowWhileItHasTheFocus)
{
    Open(false);
    form->activateWindow();
    // The window must be active for focus changes, and so the colour change, to happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    Click(form->proceedButton);
    ASSERT_TRUE(WaitUntil([this] { return form->mainComputerCombo->hasFocus(); }));
    EXPECT_EQ(form->mainComputerCombo->palette().color(QPalette::Base), QColor(255, 255, 191));
    form->closeButton->setFocus();
    // Once the focus moves elsewhere, the field goes back to grey.
    EXPECT_EQ(form->mainComputerCombo->palette().color(QPalette::Base), QColor(238, 238, 238));
}

// The servers that answer the SQL Server Browser, a named instance as the connection names it.
TEST_F(ConnectionSettingsFormTest, TerminalOffersTheServersThatAnswerOnTheNetwork)
{
    // Two replies: one host with two instances, one host with one. The MSSQLSERVER instance is
    // offered as the bare host name, and the others as host\instance, in the order found.
    SsrpResponder responder({{SsrpResponder::Answer({{"ECZANE-SUNUCU", "MSSQLSERVER"}, {"ECZANE-SUNUCU", "YEDEK"}})},
                             {SsrpResponder::Answer({{"KASA-2", "SQLEXPRESS"}})}});
    qputenv("RAVENDO_SSRP_TARGET", responder.Target().c_str());
    qputenv("RAVENDO_SSRP_TIMING", "2000,300,3000");
    Open(false);
    Click(form->proceedButton);
    QStringList offered;
    for (int i = 0; i < form->mainComputerCombo->count(); ++i)
        offered << form->mainComputerCombo->itemText(i);
    EXPECT_EQ(offered, (QStringList{"ECZANE-SUNUCU", "ECZANE-SUNUCU\\YEDEK", "KASA-2\\SQLEXPRESS"}));
}

} // namespace
