// The set-up from an answer file, run as the dealer runs it: Ravendo2 --answers FILE, against the
// stand-in connector and the register simulator on loopback.
#include "app/Startup.h"
#include "e2e/UnattendedFixture.h"
#include "e2e/WizardWalk.h"
#include "platform/single_instance.h"
#include "support/QtPrinting.h"
#include "support/Wait.h"
#include "ui/ApplicationForms.h"
#include "ui/MessageDialog.h"
#include "unattended/AnswerRecording.h"
#include "unattended/SetupAnswersReader.h"
#include "unattended/SetupExit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::HasSubstr;

// In the order of the answer file's [Departmanlar] lines, two of which name the same department;
// the recorded file's departments are compared with this array, order included.
const std::array<QString, 6> Departments = {"KATKI PAYI - %10", "KATKI PAYI - %10", "İLAÇ - %10",
                                            "İLAÇ - %10",       "İTRİYAT - %20",    "GIDA TAKVİYESİ - %1"};

class UnattendedSetupTest : public UnattendedFixture {
protected:
    // Waits until both pharmacy programs have been started, as the end of a set-up leaves them.
    void WaitForPrograms() const
    {
        // Exactly two lines of started.log end the wait, one per pharmacy program the set-up
        // starts.
        EXPECT_TRUE(WaitUntil([this] { return StartedPrograms(env->ConnectorFolder()).size() == 2; }));
    }
};

// The same choices, once walked through the wizard's windows and once from an answer file, leave the
// same workstation behind: settings, rows of Incenico, IncenicoKSM and its, and GMP.XML to the byte.
struct ComparedSetUp {
    const char* name;
    SetupKind kind;
    // May hold "%SERVER%", which is replaced with this computer's name before use.
    const char* connectionSection; // the answer file's [Bağlantı] for the same choice
};

// Lets gtest name the case instead of printing the struct's bytes.
void PrintTo(const ComparedSetUp& setUp, std::ostream* out)
{
    *out << setUp.name;
}

class SameResultAsTheWizard : public UnattendedSetupTest, public testing::WithParamInterface<ComparedSetUp> {
protected:
    // The choices walked through the wizard for a connection of `kind`.
    static WizardChoices ChoicesFor(SetupKind kind, const RegisterSimulator& simulator)
    {
        WizardChoices choices;
        choices.connection.kind = kind;
        if (kind == SetupKind::Manual) {
            choices.connection.manualComputerKind = 1;
            // The same server, database, user and password that the Manual case's [Bağlantı] text
            // gives.
            choices.connection.manualValues = {Server(), "Lorvane", "kasa", "gizli şifre"};
        }
        choices.serialNumber = "AV0123456789";
        choices.address = simulator.Address();
        choices.departments = Departments;
        return choices;
    }
};

TEST_P(SameResultAsTheWizard, AnAnswerFileLeavesWhatTheWalkedWizardLeaves)
{
    RegisterSimulator simulator;
    ASSERT_TRUE(simulator.Running());
    const WizardChoices choices = ChoicesFor(GetParam().kind, simulator);

    QStringList shown;
    {
        // The braces destroy the wizard's objects before the programs are awaited and the state is
        // read.
        RunObjects run;
        ApplicationForms forms;
        ASSERT_EQ(WalkWizard(choices, run, forms, appFolder, &shown), 0);
    }
    WaitForPrograms();
    const SetupState walked = State();
    // ASSERT so that registers[0] exists when it is checked at the end.
    ASSERT_EQ(walked.registers.size(), 1) << testing::PrintToString(walked);

    // The walked state was already copied, so the walked workstation can be replaced by an empty
    // one.
    NewWorkstation();
    const QString answers = WriteAnswers(
        Answers(simulator.Address(),
                {{"Kurulum = Ana Bilgisayar\n", QString(GetParam().connectionSection).replace("%SERVER%", Server())}}));
    const ProgramRun run = RunProgram({"--answers", answers});
    EXPECT_EQ(run.exitCode, 0) << run.lines.join('\n').toStdString();
    EXPECT_EQ(run.LastLine(), "Kurulum tamamlandı.");
    WaitForPrograms();
    SetupState unattended = State();
    // The two programs start at once and may log in either order.
    unattended.startedPrograms.sort();
    SetupState expected = walked;
    expected.startedPrograms.sort();
    EXPECT_EQ(unattended, expected);
    // The mapping as the README's walk-through gives it, for the simulator's departments.
    EXPECT_THAT(walked.registers[0], testing::ElementsAre("AV0123456789", "Aktif", "1", "4", "4", "0", "0", "1", "2"));
}

// "Ravendo2 --record-answers FILE": the wizard walked once writes the answer file of what it set up,
// without a password; replayed on a new workstation, with the passwords from the environment, it
// leaves what the wizard left.
TEST_P(SameResultAsTheWizard, ARecordedAnswerFileReplaysToTheSameSetUp)
{
    RegisterSimulator simulator;
    ASSERT_TRUE(simulator.Running());
    const WizardChoices choices = ChoicesFor(GetParam().kind, simulator);
    // Kept outside the environment's root, because NewWorkstation below removes that environment.
    QTemporaryDir outside; // the recorded file outlives the workstation
    const QString recorded = QDir(outside.path()).filePath("kaydedilen.ini");
    bool written = false;
    QStringList shown;
    {
        RunObjects run;
        ApplicationForms forms;
        // As main sets it up for --record-answers.
        forms.SetFinishAction([&] { written = RecordFinishedSetUp(recorded, run, appFolder, ShowMessage); });
        ASSERT_EQ(WalkWizard(choices, run, forms, appFolder, &shown), 0);
    }
    EXPECT_TRUE(written) << shown.join('\n').toStdString();
    WaitForPrograms();
    SetupState walked = State();

    QFile file(recorded);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const SetupAnswersReading reading = ReadSetupAnswers(text);
    EXPECT_TRUE(reading.problems.isEmpty()) << text.toStdString();
    // Replaying therefore takes both passwords from the environment variables set below.
    EXPECT_FALSE(reading.answers.administratorPassword) << "no password is recorded";
    EXPECT_FALSE(reading.answers.databasePasswordGiven);
    EXPECT_TRUE(text.contains("Şifreler bu dosyaya yazılmaz."));
    EXPECT_EQ(reading.answers.departments, Departments);

    NewWorkstation();
    // Both variables hold until the end of the test and are inherited by the program started next.
    const ScopedEnvironment administrator("RAVENDO_ADMIN_PASSWORD", choices.password.toUtf8());
    const ScopedEnvironment database("RAVENDO_SQL_PASSWORD", choices.connection.manualValues.password.toUtf8());
    const ProgramRun run = RunProgram({"--answers", recorded});
    EXPECT_EQ(run.exitCode, 0) << run.lines.join('\n').toStdString();
    WaitForPrograms();
    SetupState replayed = State();
    replayed.startedPrograms.sort();
    walked.startedPrograms.sort();
    EXPECT_EQ(replayed, walked);
}

// The test names come from each case's name, which gtest requires to be made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SameResultAsTheWizard,
    testing::Values(ComparedSetUp{"MainComputer", SetupKind::MainComputer, "Kurulum = Ana Bilgisayar\n"},
                    ComparedSetUp{"Manual", SetupKind::Manual,
                                  "Kurulum = Manuel Ayarlama\nBu Bilgisayarın Türü = Ana Makine\nServer = %SERVER%\n"
                                  "Database = Lorvane\nKullanıcı Adı = kasa\nŞifre = gizli şifre\n"}),
    [](const testing::TestParamInfo<ComparedSetUp>& info) { return std::string(info.param.name); });

// What a failed set-up had stored before the step that failed.
enum Stored { Nothing = 0, Settings = 1, Register = 2, Configuration = 4, Mapping = 8 };

struct FailureCase {
    const char* name;
    SetupExit exit;
    const char* cause; // in the last line
    // Stored flags combined with |, e.g. Settings | Register == 3.
    int stored;
    QList<QPair<QString, QString>> replaced; // in the answer file
    QStringList simulatorOptions;
    // Called after the simulator starts and before the program runs, to set up the fault.
    std::function<void(UnattendedSetupTest&)> fault = {};
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class FailureKinds : public UnattendedSetupTest, public testing::WithParamInterface<FailureCase> {};

// Each kind of failure ends with its own exit code and a Turkish line naming the cause, and leaves what
// the steps before it stored, and nothing more; the pharmacy system is never switched over.
TEST_P(FailureKinds, EndWithTheirExitCodeAndChangeNothingAfterTheirStep)
{
    const FailureCase& failure = GetParam();
    RegisterSimulator simulator(failure.simulatorOptions);
    ASSERT_TRUE(simulator.Running());
    // The fault changes the current workstation before the answer file is written and run.
    if (failure.fault)
        failure.fault(*this);
    QList<QPair<QString, QString>> replaced = failure.replaced;
    // Replacement texts may name the server as "%SERVER%".
    for (auto& [from, to] : replaced)
        to.replace("%SERVER%", Server());
    const ProgramRun run = RunProgram({"--answers", WriteAnswers(Answers(simulator.Address(), replaced))});

    EXPECT_EQ(run.exitCode, ExitCode(failure.exit)) << run.lines.join('\n').toStdString();
    // Every failure's last line begins with "HATA (çıkış kodu N): ", N being its exit code.
    EXPECT_THAT(run.LastLine().toStdString(),
                testing::StartsWith("HATA (çıkış kodu " + std::to_string(ExitCode(failure.exit)) + "): "));
    EXPECT_THAT(run.LastLine().toStdString(), HasSubstr(failure.cause));

    const SetupState state = State();
    // The "Tur" key appears in the settings only once the connection settings were stored.
    EXPECT_EQ(state.settings.contains("Tur"), bool(failure.stored & Settings));
    // A stored register means Incenico holds exactly that one serial number.
    EXPECT_EQ(Rows("select SeriNo from Incenico") == QList<QStringList>{{"AV0123456789"}},
              bool(failure.stored & Register));
    // isFile rather than exists, because ConfigurationNotWritten puts a directory named GMP.XML
    // there.
    EXPECT_EQ(QFileInfo(QDir(env->ConnectorFolder()).filePath("GMP.XML")).isFile(),
              bool(failure.stored & Configuration));
    // A stored mapping means exactly one row with KIS1 set.
    EXPECT_EQ(Rows("select KIS1 from Incenico where KIS1 is not null").size() == 1, bool(failure.stored & Mapping));
    // No failure reaches the switch-over, so no row of its has both values set.
    EXPECT_EQ(Rows("select count(*) from its where satturodeme = 1 and PerTur = 0"), QList<QStringList>{{"0"}});
}

void HoldTheLock(UnattendedSetupTest&)
{
    // Static, so the lock stays acquired after this returns, for as long as the test process
    // lives; the program finds it held.
    static const platform::SingleInstance lock = platform::AcquireSingleInstance("Ravendo2");
    ASSERT_EQ(lock.state, platform::SingleInstance::State::Acquired);
}

// A statement on the pharmacy database, to make a later step fail.
std::function<void(UnattendedSetupTest&)> Sql(const QStringList& statements)
{
    // The statements are copied into the lambda, which is run after this function returns.
    return [statements](UnattendedSetupTest& test) {
        ASSERT_TRUE(ExecuteStatements(*test.env, UnattendedFixture::Server(), statements));
    };
}

// Incenico is made with KIS6 already there and a trigger that aborts every update with "Incenico
// kilitli": inserting the register works, but saving the mapping fails.
const QStringList LockedRegisterRows = {
    "CREATE TABLE [Incenico] ([SeriNo] [varchar] (100) COLLATE Turkish_CI_AS NULL, [Durumu] [varchar] (10) COLLATE "
    "Turkish_CI_AS NULL, [TumBil] [varchar] (1) COLLATE Turkish_CI_AS NULL, [KIS1] [int], [KIS2] [int], [KIS3] "
    "[int], [KIS4] [int], [KIS5] [int], KIS6 INT)",
    "CREATE TRIGGER locked BEFORE UPDATE ON Incenico BEGIN SELECT RAISE(ABORT, 'Incenico kilitli'); END"};

// The cases follow the set-up's steps, so each later case expects more stored flags.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailureKinds,
    testing::Values(
        FailureCase{"BadAnswerFile", SetupExit::BadAnswers, "sorun var", Nothing, {{"Sicil No", "Sicl No"}}, {}},
        FailureCase{"AnotherCopyRuns", SetupExit::AlreadyRunning, "zaten çalışıyor", Nothing, {}, {}, HoldTheLock},
        FailureCase{"DatabaseUnreachable",
                    SetupExit::DatabaseUnreachable,
                    "Ana makine ile bağlantı kurulamadı",
                    Nothing,
                    {{"Kurulum = Ana Bilgisayar", "Kurulum = Terminal Bilgisayar\nAna Makine Adı = YOK"}},
                    {}},
        FailureCase{"SettingsNotStored",
                    SetupExit::SettingsNotStored,
                    "Bağlantı ayarları kaydedilemedi",
                    Nothing,
                    {},
                    {},
                    [](UnattendedSetupTest& test) {
                        // Storing the connection settings fails, so nothing is stored.
                        test.env->BreakSettingsWriting();
                    }},
        FailureCase{"TablesNotPrepared",
                    SetupExit::DatabaseNotPrepared,
                    "Entegrasyon tabloları hazırlanamadı",
                    Settings,
                    {},
                    {},
                    Sql({"CREATE VIEW Incenico AS SELECT * FROM missing_table"})},
        FailureCase{"LoginRefused",
                    SetupExit::LoginRefused,
                    "Yönetici girişi reddedildi",
                    Settings,
                    {{"Şifre = 1234", "Şifre = 4321"}},
                    {}},
        FailureCase{"TerminalCannotAddTheRegister",
                    SetupExit::RegisterNotChosen,
                    "Lütfen ana makinede ekleyiniz",
                    Settings,
                    {{"Kurulum = Ana Bilgisayar", "Kurulum = Terminal Bilgisayar\nAna Makine Adı = %SERVER%"}},
                    {}},
        FailureCase{"ConfigurationNotWritten",
                    SetupExit::ConfigurationNotWritten,
                    "GMP.XML",
                    Settings | Register,
                    {},
                    {},
                    [](UnattendedSetupTest& test) {
                        // A directory in the file's place, so writing GMP.XML fails after the
                        // register was stored.
                        QDir(test.env->ConnectorFolder()).mkdir("GMP.XML");
                    }},
        FailureCase{"ConnectorMissing",
                    SetupExit::ConnectorMissing,
                    "Entegrason dosyası bulunamadı",
                    Settings | Register | Configuration,
                    {},
                    {},
                    [](UnattendedSetupTest& test) {
                        QFile::remove(test.env->ConnectorFolder() + "/KestroCon.exe");
                    }},
        FailureCase{"PairingRefused",
                    SetupExit::PairingFailed,
                    "Eşleşme başarısız",
                    Settings | Register | Configuration,
                    {},
                    {"--refuse-pairing"}},
        FailureCase{"DepartmentsNotReceived",
                    SetupExit::DepartmentsNotReceived,
                    "alınamadı",
                    Settings | Register | Configuration,
                    {},
                    {"--fail-departments"}},
        // A name ending in "%1" is shown as it is, exit code and all.
        FailureCase{"DepartmentNotFound",
                    SetupExit::DepartmentNotFound,
                    "\"VİTAMİN - %1\" (Takviye Edici Gıda %1) yazarkasanın departmanları arasında yok",
                    Settings | Register | Configuration,
                    {{"Takviye Edici Gıda %1 = GIDA TAKVİYESİ - %1", "Takviye Edici Gıda %1 = VİTAMİN - %1"}},
                    {}},
        FailureCase{"MappingNotSaved",
                    SetupExit::MappingNotSaved,
                    "Incenico kilitli",
                    Settings | Register | Configuration,
                    {},
                    {},
                    Sql(LockedRegisterRows)},
        FailureCase{"SwitchOverFailed",
                    SetupExit::SwitchOverFailed,
                    "its kilitli",
                    Settings | Register | Configuration | Mapping,
                    {},
                    {},
                    Sql({"CREATE TRIGGER locked BEFORE UPDATE ON its BEGIN SELECT RAISE(ABORT, 'its kilitli'); END"})}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A failed set-up can be run again once its cause is mended, and then ends as one that never failed.
TEST_F(UnattendedSetupTest, AFailedSetUpIsRepeatedWithTheMendedFile)
{
    RegisterSimulator simulator;
    const QString answers = WriteAnswers(Answers(simulator.Address(), {{"İlaç %10 = İLAÇ - %10", "İlaç %10 = İLAC"}}));
    const ProgramRun refused = RunProgram({"--answers", answers});
    EXPECT_EQ(refused.exitCode, ExitCode(SetupExit::BadAnswers));
    EXPECT_THAT(refused.Said(), Contains(HasSubstr("kurulum.ini:18: \"İLAC\" bir departman adı değil")));

    // The same default file name is overwritten, so the answers path stays valid; "ILAC - %10"
    // reads as a department name but is not the simulator's "İLAÇ - %10", so the run gets as far
    // as matching departments.
    WriteAnswers(Answers(simulator.Address(), {{"İlaç %10 = İLAÇ - %10", "İlaç %10 = ILAC - %10"}}));
    EXPECT_EQ(RunProgram({"--answers", answers}).exitCode, ExitCode(SetupExit::DepartmentNotFound));

    // Unchanged answer file: the cause is mended.
    WriteAnswers(Answers(simulator.Address()));
    const ProgramRun done = RunProgram({"--answers", answers});
    EXPECT_EQ(done.exitCode, 0) << done.lines.join('\n').toStdString();
    WaitForPrograms();
    // The same mapping the walked wizard stores, with no row left from the failed runs.
    EXPECT_EQ(Rows("select SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6 from Incenico"),
              (QList<QStringList>{{"AV0123456789", "4", "4", "0", "0", "1", "2"}}));
    EXPECT_EQ(Rows("select count(*) from its where not (satturodeme = 1 and PerTur = 0)"), QList<QStringList>{{"0"}});
    // One line per step on the console, each also in the day's log.
    QFile log(appFolder + "Rapor/Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    for (const QString& line : done.lines)
        EXPECT_TRUE(logged.contains(" : " + line)) << line.toStdString();
    EXPECT_THAT(done.Said(), Contains("Yazarkasa seçildi: AV0123456789 (listede kayıtlı)."));
}

} // namespace
