// The pairing action without a window, with the stand-in connector program and the register simulator
// on loopback: how each way it can end is reported, and what reaches the diagnostic log.
#include "register/PairingAction.h"

#include "db/DatabaseStore.h"
#include "e2e/StandIns.h"
#include "register/Connector.h"
#include "register/GmpConfig.h"
#include "register/IpAddress.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTimer>
#include <functional>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PairingActionTest : public testing::Test {
protected:
    void SetUp() override
    {
        CreateTestPharmacy(env);
        data = std::make_unique<TestRunObjects>(env);
        ASSERT_TRUE(data->ConnectAndPrepare()); // IncenicoKSM, which the connector fills
        InstallStandIns(folder, {"KestroCon.exe"});
    }
    void TearDown() override { KillConnector(); }

    // Points GMP.XML at the simulator, as the network page does, and runs the action.
    PairingResult Pair(const RegisterSimulator& simulator)
    {
        log.clear();
        WriteGmpConfig(folder, *IpAddress::Parse(simulator.Address()));
        return action.Run(folder);
    }
    bool InFolder(const char* name) const { return QFile::exists(QDir(folder).filePath(name)); }
    int Departments() const
    {
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        query.exec("select count(*) from IncenicoKSM");
        query.next();
        return query.value(0).toInt();
    }

    TestEnvironment env;
    std::unique_ptr<TestRunObjects> data;
    ScopedEnvironment idle{"KESTROCON_IDLE_MS", "10000"};
    const QString folder = env.ConnectorFolder();
    QStringList log;
    PairingAction action{[this](const QString& line) {
        log << line;
    }};
};

TEST_F(PairingActionTest, PairsAndDownloadsTheDepartmentsLoggingBothAnswers)
{
    RegisterSimulator simulator({"--departments", "KATKI PAYI:10,İLAÇ:10,İTRİYAT:20"});
    EXPECT_EQ(Pair(simulator), PairingResult::Paired);
    EXPECT_THAT(log, ElementsAre("Eşleşme başarılı", "Departmanlar alındı"));
    EXPECT_EQ(Departments(), 3);
    EXPECT_FALSE(InFolder("KestroCmd"));
}

TEST_F(PairingActionTest, EachWayItEndsIsReported)
{
    struct Case {
        const char* what;
        QStringList simulatorOptions;
        std::function<void()> arrange;
        PairingResult result;
        int logLines;
        const char* lastLogLine;
    };
    const QString blocker = QDir(folder).filePath("KestroCmd");
    const Case cases[] = {
        {"pairing refused", {"--refuse-pairing"}, {}, PairingResult::PairingRefused, 1, "Eşleşme başarısız"},
        {"departments refused", {"--fail-departments"}, {}, PairingResult::DepartmentsRefused, 2, "alınamadı"},
        // The register answers each request 2.5 s late; the budget decides which step runs out.
        {"no pairing answer in time",
         {"--delay-ms", "2500"},
         [&] { action.TimeOutTimer().setInterval(800); },
         PairingResult::TimedOut,
         0,
         ""},
        {"command not taken up in time",
         {"--delay-ms", "2500"},
         [&] { action.TimeOutTimer().setInterval(4000); },
         PairingResult::DepartmentsNotReceived,
         1,
         "Eşleşme başarılı"},
        // A folder in the place of KestroCmd: the command file cannot be put there.
        {"command not written",
         {},
         [&] {
             QFile::remove(blocker); // left by the command that was not taken up
             QDir().mkpath(blocker + "/x");
         },
         PairingResult::CommandNotWritten,
         1,
         "Eşleşme başarılı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        action.TimeOutTimer().setInterval(ConnectorWaits::TimeOutMs);
        if (c.arrange)
            c.arrange();
        RegisterSimulator simulator(c.simulatorOptions);
        EXPECT_EQ(Pair(simulator), c.result);
        ASSERT_EQ(log.size(), c.logLines);
        if (c.logLines > 0) {
            EXPECT_THAT(log.last().toStdString(), HasSubstr(c.lastLogLine));
        }
        KillConnector();
        QDir(blocker).removeRecursively();
    }
}

TEST_F(PairingActionTest, CommandTakenUpWithoutANewAnswerIsNotJudgedByThePairingAnswer)
{
    // The connector deletes KestroCmd but leaves no answer: the pairing answer "Eşleşme başarılı"
    // must not count as the department answer.
    ScopedEnvironment silent("KESTROCON_NO_COMMAND_ANSWER", "1");
    RegisterSimulator simulator;
    EXPECT_EQ(Pair(simulator), PairingResult::DepartmentsNotReceived);
    EXPECT_THAT(log, ElementsAre("Eşleşme başarılı"));
}

TEST_F(PairingActionTest, TheDepartmentAnswerCountsOnlyOnceItIsComplete)
{
    // The connector deletes KestroCmd while KestroOk is still empty, and answers 0.3 s later: well
    // within the time after which an answer without a line break counts as it stands.
    ScopedEnvironment late("KESTROCON_LATE_COMMAND_ANSWER_MS", "300");
    struct Case {
        QStringList simulatorOptions;
        PairingResult result;
        const char* lastLogLine;
    };
    for (const Case& c :
         {Case{{"--fail-departments"}, PairingResult::DepartmentsRefused, "Departman bilgileri alınamadı"},
          Case{{}, PairingResult::Paired, "Departmanlar alındı"}}) {
        SCOPED_TRACE(c.lastLogLine);
        RegisterSimulator simulator(c.simulatorOptions);
        EXPECT_EQ(Pair(simulator), c.result);
        ASSERT_EQ(log.size(), 2);
        EXPECT_THAT(log[1].toStdString(), HasSubstr(c.lastLogLine));
        KillConnector();
    }
}

TEST_F(PairingActionTest, ARefusalWrittenInPiecesIsReadWholeAndNoCommandIsSent)
{
    // The connector writes "Eşle", then the rest 0.6 s later.
    ScopedEnvironment pieces("KESTROCON_ANSWER_PAUSE_MS", "600");
    RegisterSimulator simulator({"--refuse-pairing"});
    EXPECT_EQ(Pair(simulator), PairingResult::PairingRefused);
    ASSERT_EQ(log.size(), 1);
    EXPECT_THAT(log[0].toStdString(), HasSubstr("Eşleşme başarısız"));
    EXPECT_FALSE(InFolder("KestroCmd"));
}

TEST_F(PairingActionTest, RefusalsWrittenInUtf8AreRecognised)
{
    ScopedEnvironment utf8("KESTROCON_ANSWER_UTF8", "1");
    struct Case {
        const char* option;
        PairingResult result;
        qsizetype logLines;
    };
    for (const Case& c : {Case{"--refuse-pairing", PairingResult::PairingRefused, 1},
                          Case{"--fail-departments", PairingResult::DepartmentsRefused, 2}}) {
        SCOPED_TRACE(c.option);
        RegisterSimulator simulator({c.option});
        EXPECT_EQ(Pair(simulator), c.result);
        EXPECT_EQ(log.size(), c.logLines);
        KillConnector();
    }
}

TEST_F(PairingActionTest, MissingConnectorProgramExchangesNothing)
{
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath("KestroCon.exe")));
    EXPECT_EQ(action.Run(folder), PairingResult::ProgramMissing);
    EXPECT_FALSE(InFolder("KestroOk"));
    EXPECT_FALSE(InFolder("KestroCmd"));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PairingActionTest, CancelEndsTheWaitAtOnce)
{
    RegisterSimulator simulator({"--delay-ms", "3000"});
    QTimer::singleShot(300, &action, [this] { action.Cancel(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Pair(simulator), PairingResult::Cancelled);
    EXPECT_LT(clock.elapsed(), 2500) << "ended by the cancel, not by the register's answer";
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
