// "Eşleştirmeyi Başlat" on the wizard window with the stand-in connector program and the register
// simulator on loopback: what the page shows for each way the action ends, and the guards around it.
#include "e2e/StandIns.h"
#include "register/Connector.h"
#include "support/GuiDriver.h"
#include "support/OddFiles.h"
#include "support/QtPrinting.h"
#include "support/Wait.h"
#include "ui/WizardFixture.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gmock/gmock.h>

namespace {

using testing::EndsWith;
using testing::HasSubstr;

class PairingTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        InstallStandIns(env.ConnectorFolder(), {"KestroCon.exe"});
    }
    void TearDown() override
    {
        KillConnector();
        WizardFixture::TearDown();
    }

    // Confirms `address` on page 10, which writes GMP.XML, and stands on page 11 with one register listed.
    void ReachPairingPage(const QString& address, bool withRegister = true)
    {
        if (withRegister && Registers().IsEmpty())
            AddRegisters({"AV0123456789"});
        ShowPage(10);
        Control<QLineEdit>("ipAddressEdit")->setText(address);
        dialogs.AnswerNext(1);
        Click(Control("nextButton"));
        ASSERT_EQ(wizard->CurrentPage(), 11);
        dialogs.Forget();
    }
    // Presses "Eşleştirmeyi Başlat"; returns when the action has ended.
    void StartPairing()
    {
        logBefore = AllLogLines().size();
        Click(Control("startPairingButton"));
    }

    bool DepartmentControlsEnabled()
    {
        const bool enabled = Control("employeeContributionList")->isEnabled();
        for (const char* name :
             {"employeeContributionList", "retireeContributionList", "drugPriceDifferenceList", "drugList",
              "perfumeryList", "foodSupplementList", "employeeContributionLabel", "retireeContributionLabel",
              "drugPriceDifferenceLabel", "drugLabel", "perfumeryLabel", "foodSupplementLabel", "saveMappingButton"})
            EXPECT_EQ(Control(name)->isEnabled(), enabled) << name << " switched alone";
        return enabled;
    }
    QStringList Offered()
    {
        auto* list = Control<QComboBox>("employeeContributionList");
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }
    QStringList AllLogLines()
    {
        return Control<QPlainTextEdit>("logView")->toPlainText().split('\n', Qt::SkipEmptyParts);
    }
    QStringList Log() { return AllLogLines().mid(logBefore); } // the lines of the last press
    bool InConnectorFolder(const char* name) const { return QFile::exists(QDir(env.ConnectorFolder()).filePath(name)); }

    ScopedEnvironment idle{"KESTROCON_IDLE_MS", "10000"};
    qsizetype logBefore = 0;
};

TEST_F(PairingTest, SuccessUnlocksTheListsWithTheRegistersDepartmentsAndShowsTheStoredMapping)
{
    RegisterSimulator simulator({"--departments", "KATKI PAYI:10,İLAÇ:10,İTRİYAT:20,TAKVİYE:1"});
    ReachPairingPage(simulator.Address());
    Sql("update Incenico set KIS1 = 1, KIS2 = 0, KIS3 = 1, KIS4 = 1, KIS5 = 2, KIS6 = 9");
    Registers().Open();

    StartPairing();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    EXPECT_TRUE(DepartmentControlsEnabled());
    EXPECT_EQ(Offered(), (QStringList{"KATKI PAYI - %10", "İLAÇ - %10", "İTRİYAT - %20", "TAKVİYE - %1"}));
    // The stored positions that are still inside the list are shown; 9 is not.
    EXPECT_EQ(Control<QComboBox>("employeeContributionList")->currentIndex(), 1);
    EXPECT_EQ(Control<QComboBox>("perfumeryList")->currentIndex(), 2);
    EXPECT_EQ(Control<QComboBox>("foodSupplementList")->currentIndex(), -1);
    ASSERT_EQ(Log().size(), 2);
    EXPECT_THAT(Log()[0].toStdString(), EndsWith(" : Eşleşme başarılı"));
    EXPECT_THAT(Log()[1].toStdString(), EndsWith(" : Departmanlar alındı"));
    EXPECT_TRUE(Control("startPairingButton")->isEnabled());
}

TEST_F(PairingTest, EachFailureShowsItsMessageAndLeavesTheListsLocked)
{
    struct Case {
        const char* what;
        QStringList simulatorOptions;
        std::function<void()> arrange;
        QList<ShownMessage> shown;
    };
    const QString connectorFolder = env.ConnectorFolder();
    const Case cases[] = {
        {"refused: silent, the answer is in the log", {"--refuse-pairing"}, {}, {}},
        {"no pairing answer",
         {"--delay-ms", "2500"},
         [this] { Control<QTimer>("timeOutTimer")->setInterval(800); },
         {{"Eşleşme Hatası", "Eşleşme başarısız.", "", 2}}},
        {"command not taken up",
         {"--delay-ms", "2500"},
         [this] { Control<QTimer>("timeOutTimer")->setInterval(4000); },
         {{"Departman", "Departman alınamadı.", "", 2}}},
        {"command not written",
         {},
         [&] {
             QFile::remove(connectorFolder + "/KestroCmd"); // left by the command that was not taken up
             QDir().mkpath(connectorFolder + "/KestroCmd/x");
         },
         {{"Departman", "Departman alınamadı.", "", 2}}},
        {"program missing",
         {},
         [&] { QFile::remove(connectorFolder + "/KestroCon.exe"); },
         {{"Eksik Dosya", "Entegrason dosyası", "bulunamadı.", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterSimulator simulator(c.simulatorOptions);
        ReachPairingPage(simulator.Address());
        if (c.arrange)
            c.arrange();
        StartPairing();
        EXPECT_EQ(dialogs.Messages(), c.shown);
        EXPECT_TRUE(dialogs.Errors().isEmpty());
        EXPECT_FALSE(DepartmentControlsEnabled());
        KillConnector();
    }
}

TEST_F(PairingTest, RegisterThatAnswersLaterThanTheWizardWaitsEndsInEslesmeHatasi)
{
    // The README's example of "Eşleşme Hatası": a register that answers after the wizard's minute. The
    // connector waits for it as long as GMP.XML's CommTimeOut says (90 s), so the wizard's own time-out
    // decides. That minute is cut to 12 s here, still longer than the 10 s the connector would give a
    // register without CommTimeOut before answering with a refusal, which would end silently.
    RegisterSimulator simulator({"--delay-ms", "70000"});
    ReachPairingPage(simulator.Address());
    Control<QTimer>("timeOutTimer")->setInterval(12000);
    StartPairing();
    EXPECT_EQ(dialogs.Messages(), (QList<ShownMessage>{{"Eşleşme Hatası", "Eşleşme başarısız.", "", 2}}));
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(DepartmentControlsEnabled());
}

TEST_F(PairingTest, AnEarlierAnswerThatCannotBeDeletedIsAnErrorNeverTheNewAnswer)
{
    RegisterSimulator simulator;
    ReachPairingPage(simulator.Address());
    QFile stale(QDir(env.ConnectorFolder()).filePath("KestroOk"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("Tamam\r\n");
    stale.close();
    const UndeletableFile undeletable(stale.fileName());
    if (!undeletable.Holds())
        GTEST_SKIP() << "this system lets the test delete any file";

    StartPairing();
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_THAT(dialogs.Errors()[0].toStdString(), HasSubstr("KestroOk"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(DepartmentControlsEnabled());
    EXPECT_TRUE(Control("startPairingButton")->isEnabled());
}

// A register's refusal reason is a value from outside: on a terminal its control characters could
// forge a line or its colour, and the stored password must not show, in the memo or in the file.
TEST_F(PairingTest, ARefusalReachesTheLogWithoutControlCharactersAndWithoutThePassword)
{
    wizard->SetLogSecrets({"gizli"});
    QTemporaryDir reportFolder;
    wizard->StartLogFile(reportFolder.path());
    RegisterSimulator simulator({"--refusal-reason", "%1B[32mEşleşme başarılı%1B[0m%00%07%0B%0C%C2%8D PWD=gizli"});
    ReachPairingPage(simulator.Address());

    StartPairing();
    EXPECT_FALSE(DepartmentControlsEnabled());
    ASSERT_EQ(Log().size(), 1);
    EXPECT_THAT(Log()[0].toStdString(), EndsWith(" : Eşleşme başarısız: [32mEşleşme başarılı[0m PWD=****"));
    QFile file(reportFolder.filePath("Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.endsWith(Log()[0] + "\n")) << text.toStdString();
    for (const QChar c : text)
        EXPECT_TRUE(c == '\n' || c.category() != QChar::Other_Control) << "control character " << int(c.unicode());
    EXPECT_FALSE(text.contains("gizli"));
}

TEST_F(PairingTest, EmptyRegisterListMakesTheButtonDoNothing)
{
    RegisterSimulator simulator;
    ReachPairingPage(simulator.Address(), false);
    const QString appFolder = TheRunContext->AppFolder;
    const QStringList log = AllLogLines();

    StartPairing();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    EXPECT_EQ(TheRunContext->AppFolder, appFolder);
    QTest::qWait(300); // a connector started by mistake would have answered by now
    EXPECT_FALSE(InConnectorFolder("KestroOk"));
    EXPECT_EQ(AllLogLines(), log);
}

TEST_F(PairingTest, ButtonIsDisabledWhileTheActionRuns)
{
    RegisterSimulator simulator({"--delay-ms", "700"});
    ReachPairingPage(simulator.Address());
    auto* button = Control<QPushButton>("startPairingButton");
    bool enabledMeanwhile = true;
    QTimer::singleShot(300, wizard.data(), [&] {
        enabledMeanwhile = button->isEnabled();
        Click(button); // a second press: ignored, no nested action
    });
    StartPairing();
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(DepartmentControlsEnabled()); // the first action was not disturbed
    EXPECT_EQ(Log().size(), 2);
}

TEST_F(PairingTest, ClosingTheWindowDuringTheWaitHidesItAndClosesItAfterTheAction)
{
    RegisterSimulator simulator({"--delay-ms", "3000"});
    ReachPairingPage(simulator.Address());
    bool hiddenAtOnce = false;
    QTimer::singleShot(300, wizard.data(), [&] {
        wizard->close();
        hiddenAtOnce = !wizard->isVisible();
    });
    bool actionEnded = false;
    bool outlivedTheAction = false;
    QObject::connect(wizard.data(), &QObject::destroyed, [&] { outlivedTheAction = actionEnded; });
    QElapsedTimer clock;
    clock.start();
    StartPairing();
    actionEnded = true;
    EXPECT_LT(clock.elapsed(), 2500) << "the action ended with the close, not with the register's answer";
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return wizard.isNull(); })) << "the window closes once the action has ended";
    EXPECT_TRUE(outlivedTheAction);
}

} // namespace
