// "Eşleştirmeyi Başlat" on the wizard window with the stand-in connector program and the register
// simulator on loopback: each way the action can end, and the guards around it.
#include "e2e/StandIns.h"
#include "register/Connector.h"
#include "support/GuiDriver.h"
#include "support/QtPrinting.h"
#include "support/SpecialFiles.h"
#include "support/Wait.h"
#include "ui/WizardFixture.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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
    void ReachPairingPage(const QString& address)
    {
        if (Registers().IsEmpty())
            AddRegisters({"AV0123456789"});
        wizard->SetCurrentPage(2); // Next is enabled from page 2 on
        wizard->SetCurrentPage(10);
        wizard->EditIPAdres->setText(address);
        dialogs.AnswerNext(1);
        Click(wizard->BtnIleri);
        ASSERT_EQ(wizard->CurrentPage(), 11);
        dialogs.messages.clear();
    }
    // Presses "Eşleştirmeyi Başlat"; returns when the action has ended.
    void StartPairing()
    {
        logBefore = AllLogLines().size();
        Click(wizard->SeSkinButton1);
    }

    bool DepartmentControlsEnabled() const
    {
        const bool enabled = wizard->CBKsm1->isEnabled();
        for (QWidget* control : std::initializer_list<QWidget*>{
                 wizard->CBKsm1, wizard->CBKsm2, wizard->CBKsm3, wizard->CBKsm4, wizard->CBKsm5, wizard->CBKsm6,
                 wizard->Label39, wizard->Label38, wizard->Label37, wizard->Label36, wizard->Label35, wizard->Label34,
                 wizard->Kaydetbtn})
            EXPECT_EQ(control->isEnabled(), enabled) << control->objectName().toStdString() << " switched alone";
        return enabled;
    }
    QStringList Offered() const
    {
        QStringList entries;
        for (int i = 0; i < wizard->CBKsm1->count(); ++i)
            entries << wizard->CBKsm1->itemText(i);
        return entries;
    }
    QStringList AllLogLines() const { return wizard->M_Log->toPlainText().split('\n', Qt::SkipEmptyParts); }
    QStringList Log() const { return AllLogLines().mid(logBefore); } // the lines of the last press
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
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(DepartmentControlsEnabled());
    EXPECT_EQ(Offered(), (QStringList{"KATKI PAYI - %10", "İLAÇ - %10", "İTRİYAT - %20", "TAKVİYE - %1"}));
    // The stored positions that are still inside the list are shown; 9 is not.
    EXPECT_EQ(wizard->CBKsm1->currentIndex(), 1);
    EXPECT_EQ(wizard->CBKsm5->currentIndex(), 2);
    EXPECT_EQ(wizard->CBKsm6->currentIndex(), -1);
    ASSERT_EQ(Log().size(), 2);
    EXPECT_THAT(Log()[0].toStdString(), EndsWith(" : Eşleşme başarılı"));
    EXPECT_THAT(Log()[1].toStdString(), EndsWith(" : Departmanlar alındı"));
    EXPECT_TRUE(WaitUntil([&] { return !InConnectorFolder("KestroCmd"); }));
    EXPECT_TRUE(wizard->SeSkinButton1->isEnabled());
}

TEST_F(PairingTest, RefusalsEndSilentlyWithTheAnswerLogged)
{
    struct Case {
        const char* option;
        std::size_t logLines;
        const char* lastLogLine;
    };
    for (const Case& c :
         {Case{"--refuse-pairing", 1, "Eşleşme başarısız"}, Case{"--fail-departments", 2, "alınamadı"}}) {
        SCOPED_TRACE(c.option);
        RegisterSimulator simulator({c.option});
        ReachPairingPage(simulator.Address());
        StartPairing();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_TRUE(dialogs.errors.isEmpty());
        EXPECT_FALSE(DepartmentControlsEnabled());
        ASSERT_EQ(std::size_t(Log().size()), c.logLines);
        EXPECT_THAT(Log().last().toStdString(), HasSubstr(c.lastLogLine));
        KillConnector();
    }
}

TEST_F(PairingTest, LateRegisterRunsOutTheTimeOutOfTheStepItIsIn)
{
    // The register answers each request 2.5 s late; the action's budget decides which step runs out.
    struct Case {
        int budgetMs;
        ShownMessage shown;
        std::size_t logLines;
    };
    for (const Case& c : {Case{800, {"Eşleşme Hatası", "Eşleşme başarısız.", "", 2}, 0},
                          Case{4000, {"Departman", "Departman alınamadı.", "", 2}, 1}}) {
        SCOPED_TRACE(c.budgetMs);
        RegisterSimulator simulator({"--delay-ms", "2500"});
        ReachPairingPage(simulator.Address());
        wizard->Timer1->setInterval(c.budgetMs);
        StartPairing();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.Last(), c.shown);
        EXPECT_FALSE(DepartmentControlsEnabled());
        EXPECT_EQ(std::size_t(Log().size()), c.logLines);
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
    wizard->Timer1->setInterval(12000);
    StartPairing();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Eşleşme Hatası", "Eşleşme başarısız.", "", 2}));
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(DepartmentControlsEnabled());
}

TEST_F(PairingTest, ARefusalWrittenInPiecesIsReadWholeAndNoCommandIsSent)
{
    // The connector writes "Eşle", then the rest 0.6 s later.
    ScopedEnvironment pieces("KESTROCON_ANSWER_PAUSE_MS", "600");
    RegisterSimulator simulator({"--refuse-pairing"});
    ReachPairingPage(simulator.Address());
    StartPairing();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_FALSE(DepartmentControlsEnabled());
    ASSERT_EQ(Log().size(), 1);
    EXPECT_THAT(Log()[0].toStdString(), HasSubstr(" : Eşleşme başarısız"));
    EXPECT_FALSE(InConnectorFolder("KestroCmd"));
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
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_THAT(dialogs.errors[0].toStdString(), HasSubstr("KestroOk"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(DepartmentControlsEnabled());
    EXPECT_TRUE(wizard->SeSkinButton1->isEnabled());
}

TEST_F(PairingTest, MissingConnectorProgramIsReportedAndNothingIsExchanged)
{
    ReachPairingPage("127.0.0.1");
    ASSERT_TRUE(QFile::remove(QDir(env.ConnectorFolder()).filePath("KestroCon.exe")));
    StartPairing();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Eksik Dosya", "Entegrason dosyası", "bulunamadı.", 2}));
    EXPECT_FALSE(InConnectorFolder("KestroOk"));
    EXPECT_FALSE(InConnectorFolder("KestroCmd"));
    EXPECT_FALSE(DepartmentControlsEnabled());
}

TEST_F(PairingTest, EmptyRegisterListMakesTheButtonDoNothing)
{
    RegisterSimulator simulator;
    wizard->SetCurrentPage(2);
    wizard->SetCurrentPage(10);
    wizard->EditIPAdres->setText(simulator.Address());
    dialogs.AnswerNext(1);
    Click(wizard->BtnIleri);
    ASSERT_EQ(wizard->CurrentPage(), 11);
    const QString appFolder = Vessa->AppFolder;
    const QString log = wizard->M_Log->toPlainText();

    StartPairing();
    EXPECT_EQ(dialogs.messages.size(), 1); // only the address question
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(Vessa->AppFolder, appFolder);
    QTest::qWait(300); // a connector started by mistake would have answered by now
    EXPECT_FALSE(InConnectorFolder("KestroOk"));
    EXPECT_EQ(wizard->M_Log->toPlainText(), log);
}

TEST_F(PairingTest, ButtonIsDisabledWhileTheActionRuns)
{
    RegisterSimulator simulator({"--delay-ms", "700"});
    ReachPairingPage(simulator.Address());
    bool enabledMeanwhile = true;
    QTimer::singleShot(300, wizard.data(), [&] {
        enabledMeanwhile = wizard->SeSkinButton1->isEnabled();
        Click(wizard->SeSkinButton1); // a second press: ignored, no nested action
    });
    StartPairing();
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(wizard->SeSkinButton1->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(DepartmentControlsEnabled()); // the first action was not disturbed
    EXPECT_EQ(Log().size(), 2);
}

TEST_F(PairingTest, CommandTakenUpWithoutANewAnswerIsNotJudgedByThePairingAnswer)
{
    // The connector deletes KestroCmd but leaves no answer: the pairing answer "Eşleşme başarılı"
    // must not count as the department answer.
    ScopedEnvironment silent("KESTROCON_NO_COMMAND_ANSWER", "1");
    RegisterSimulator simulator;
    ReachPairingPage(simulator.Address());
    StartPairing();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Departman", "Departman alınamadı.", "", 2}));
    EXPECT_FALSE(DepartmentControlsEnabled());
    EXPECT_EQ(Log().size(), 1); // the pairing answer only
}

TEST_F(PairingTest, CommandFileThatCannotBeWrittenEndsWithTheDepartmentMessage)
{
    RegisterSimulator simulator;
    ReachPairingPage(simulator.Address());
    // A folder in the place of KestroCmd: the command file cannot be put there.
    const QString blocker = QDir(env.ConnectorFolder()).filePath("KestroCmd");
    ASSERT_TRUE(QDir().mkpath(blocker + "/x"));
    StartPairing();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Departman", "Departman alınamadı.", "", 2}));
    EXPECT_FALSE(DepartmentControlsEnabled());
    ASSERT_EQ(Log().size(), 1);
    EXPECT_THAT(Log()[0].toStdString(), EndsWith(" : Eşleşme başarılı"));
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
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return wizard.isNull(); })) << "the window closes once the action has ended";
    EXPECT_TRUE(outlivedTheAction);
}

} // namespace
