// Ravendo2 --answers FILE --check, and where the set-up's passwords come from.
#include "e2e/UnattendedFixture.h"
#include "support/QtPrinting.h"
#include "unattended/SetupExit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gmock/gmock.h>
#ifndef _WIN32
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#endif

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Adds two helpers to UnattendedFixture. One seeds the department table that a pairing would fill.
// The other fingerprints the database file, so a test can show that a run left it unchanged.
class AnswersCommandTest : public UnattendedFixture {
protected:
    // The departments a pairing left in the database, as the register reported them.
    void DownloadedDepartments()
    {
        // Four rows with ids 1, 2, 3 and 5. The text columns use Turkish_CI_AS, so lookups on them
        // compare as they would on the server, and KDV holds the rate as text.
        ASSERT_TRUE(ExecuteStatements(
            *env, Server(),
            {"CREATE TABLE IncenicoKSM (id int, adi varchar(24) COLLATE Turkish_CI_AS, KDV varchar(2) COLLATE "
             "Turkish_CI_AS)",
             "INSERT INTO IncenicoKSM VALUES (1, 'İLAÇ', '10'), (2, 'İTRİYAT', '20'), (3, 'GIDA TAKVİYESİ', '1'), "
             "(5, 'KATKI PAYI', '10')"}));
    }
    // Returns the SHA-256 of the embedded database file, or an empty array when the file cannot be
    // opened; comparing hashes from before and after a run detects any write to it.
    QByteArray DatabaseBytes() const
    {
        QFile file(env->DatabaseRoot() + "/" + Server() + "/Lorvane.sqlite3");
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    }
};

// Every fault of a deliberately broken file, those only the database shows included, in one run, each
// with its line; nothing is changed, not even the settings key or the log folder a start makes.
TEST_F(AnswersCommandTest, CheckFindsEveryFaultWithItsLineAndChangesNothing)
{
    // Seeded before the snapshot, so the check can compare the mapping against real departments
    // and the hash already includes them.
    DownloadedDepartments();
    const QByteArray before = DatabaseBytes();
    // Each pair swaps text in the default answers. The five swaps give a wrong password, an octet
    // of 256, an unknown key, a department with the wrong rate, and a name without its rate.
    const QString answers =
        WriteAnswers(Answers("127.0.0.1", {{"Şifre = 1234", "Şifre = 4321"},
                                           {"IP adresi = 127.0.0.1", "IP adresi = 127.0.0.256"},
                                           {"Hazırlandı = evet", "Hazırlandı = evet\nModel = iWE280"},
                                           {"İlaç %10 = İLAÇ - %10", "İlaç %10 = İLAÇ - %8"},
                                           {"İtriyat %20 = İTRİYAT - %20", "İtriyat %20 = İTRİYAT"}}));
    const ProgramRun run = RunProgram({"--answers", answers, "--check"});

    EXPECT_EQ(run.exitCode, ExitCode(SetupExit::BadAnswers));
    const std::string file = answers.toStdString();
    // IsSupersetOf requires all five messages in any order and allows other lines. Each message
    // starts with the file and the line within the written file.
    EXPECT_THAT(run.Said(), testing::IsSupersetOf({
                                HasSubstr(file + ":6: Yönetici girişi reddedildi"),
                                HasSubstr(file + ":11: IP adresi geçersiz: \"127.0.0.256\""),
                                HasSubstr(file + ":13: Bilinmeyen anahtar \"Model\" ([Yazarkasa])"),
                                HasSubstr(file + ":19: \"İLAÇ - %8\" (İlaç %10) yazarkasanın departmanları arasında "
                                                 "yok. Departmanlar: \"İLAÇ - %10\", \"İTRİYAT - %20\""),
                                HasSubstr(file + ":20: \"İTRİYAT\" bir departman adı değil"),
                            }));
    // The count of 5 in the summary matches the five messages above, so every fault is counted
    // exactly once.
    EXPECT_EQ(run.LastLine(), "HATA (çıkış kodu 2): Cevap dosyasında 5 sorun bulundu.");
    // These four checks show that --check changed nothing: no settings key, no Rapor folder beside
    // the program, an unchanged database hash and no GMP.XML for the connector.
    EXPECT_FALSE(env->SettingsKeyExists());
    EXPECT_FALSE(QFileInfo::exists(appFolder + "Rapor"));
    EXPECT_EQ(DatabaseBytes(), before);
    EXPECT_FALSE(QFileInfo::exists(env->ConnectorFolder() + "/GMP.XML"));
}

TEST_F(AnswersCommandTest, CheckOfASoundFileSaysWhatItCouldNotLookAt)
{
    // Before any pairing, a sound file passes with exit code 0 but notes that the department
    // mapping could not be checked yet.
    const ProgramRun beforePairing = RunProgram({"--answers", WriteAnswers(Answers("127.0.0.1")), "--check"});
    EXPECT_EQ(beforePairing.exitCode, 0) << beforePairing.lines.join('\n').toStdString();
    EXPECT_THAT(beforePairing.Said(), Contains(HasSubstr("Not: Veritabanında henüz yazarkasa departmanı yok")));
    EXPECT_THAT(beforePairing.LastLine().toStdString(), HasSubstr("Cevap dosyasında sorun bulunmadı"));

    DownloadedDepartments();
    // The empty replacement removes the whole [Bağlantı] section. The connection must then come
    // from stored settings, and none exist, so the message names the file without a line.
    const ProgramRun afterPairing = RunProgram(
        {"--answers", WriteAnswers(Answers("127.0.0.1", {{"[Bağlantı]\nKurulum = Ana Bilgisayar\n", ""}})), "--check"});
    EXPECT_EQ(afterPairing.exitCode, ExitCode(SetupExit::BadAnswers)); // no [Bağlantı] and nothing stored
    EXPECT_THAT(afterPairing.Said(), Contains(HasSubstr("kurulum.ini: Bu bilgisayarda kayıtlı bağlantı ayarı yok")));
}

// The administrator's password when the file leaves it out: from the environment, else typed (here
// through standard input); without either the set-up does not begin.
TEST_F(AnswersCommandTest, APasswordLeftOutComesFromTheEnvironmentOrIsAskedFor)
{
    // A simulated register on loopback lets the typed-password run actually log in.
    RegisterSimulator simulator;
    // Removing the Şifre line leaves the administrator password to the environment or to input.
    const QString answers = WriteAnswers(Answers(simulator.Address(), {{"Şifre = 1234\n", ""}}));

    // No variable and no input: the run stops with BadAnswers, names the variable to set, and
    // stores no "Tur" setting, which shows the set-up never began.
    const ProgramRun none = RunProgram({"--answers", answers});
    EXPECT_EQ(none.exitCode, ExitCode(SetupExit::BadAnswers));
    EXPECT_THAT(none.LastLine().toStdString(), HasSubstr("Verilmeyen şifre: yönetici şifresi"));
    EXPECT_THAT(none.LastLine().toStdString(), HasSubstr("RAVENDO_ADMIN_PASSWORD"));
    EXPECT_FALSE(env->StoredSettings().contains("Tur"));

    // The second argument is fed to standard input as the typed line.
    const ProgramRun typed = RunProgram({"--answers", answers}, "1234\n");
    EXPECT_EQ(typed.exitCode, 0) << typed.lines.join('\n').toStdString();
    EXPECT_THAT(typed.Said(), Contains("Yönetici girişi yapıldı: admin."));

    // The variable stays set until the end of the test. Its wrong value is refused at login even
    // though no input is given, so the environment is what the run used.
    ScopedEnvironment password("RAVENDO_ADMIN_PASSWORD", "4321");
    const ProgramRun wrong = RunProgram({"--answers", answers});
    EXPECT_EQ(wrong.exitCode, ExitCode(SetupExit::LoginRefused));
}

#ifndef _WIN32
// A file others may read is used, with a warning, when it holds a password.
TEST_F(AnswersCommandTest, AFileWithAPasswordThatOthersMayReadIsWarnedAbout)
{
    const QString answers = WriteAnswers(Answers("127.0.0.1"));
    // Mode 0644: group and others may read the file that holds the password.
    QFile::setPermissions(answers, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const ProgramRun run = RunProgram({"--answers", answers, "--check"});
    EXPECT_THAT(run.Said(), Contains(HasSubstr("UYARI: Cevap dosyası şifre içeriyor ve başka kullanıcılar da "
                                               "okuyabiliyor")));
    // The warning does not fail the check.
    EXPECT_EQ(run.exitCode, 0);

    // A second file, without the password line, draws no warning.
    const ProgramRun withoutPassword = RunProgram(
        {"--answers", WriteAnswers(Answers("127.0.0.1", {{"Şifre = 1234\n", ""}}), "sifresiz.ini"), "--check"});
    EXPECT_THAT(withoutPassword.Said(), Not(Contains(HasSubstr("UYARI"))));
}

// Typed at a terminal, the password is not shown: the terminal does not echo it.
TEST_F(AnswersCommandTest, APasswordTypedAtTheTerminalIsNotShown)
{
    RegisterSimulator simulator;
    int terminal = -1;
    int typist = -1;
    // typist is the master side and terminal the slave. The child opens the slave device by name
    // as its standard input, so it sees a real terminal.
    ASSERT_EQ(openpty(&typist, &terminal, nullptr, nullptr, nullptr), 0);
    QProcess process;
    process.setStandardInputFile(QString::fromLocal8Bit(ttyname(terminal)));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {"--answers", WriteAnswers(Answers(simulator.Address(), {{"Şifre = 1234\n", ""}}))});
    ASSERT_TRUE(process.waitForStarted(10000));
    // The parent's copy of the slave is no longer needed once the child has it open.
    close(terminal);
    QByteArray said;
    const QByteArray prompt = "Yönetici şifresi (admin): ";
    // Reads until the prompt appears or 10 seconds pass without output; the loop ends either way,
    // and the assert below tells which happened.
    while (!said.contains(prompt) && process.waitForReadyRead(10000))
        said += process.readAll();
    ASSERT_TRUE(said.contains(prompt)) << said.toStdString();
    // Typed on the master side, as a person at the terminal would type it.
    ASSERT_EQ(write(typist, "1234\n", 5), 5);
    EXPECT_TRUE(process.waitForFinished(45000));
    said += process.readAll();
    EXPECT_EQ(process.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("Yönetici girişi yapıldı: admin.")) << said.toStdString();

    // Non-blocking, so the read returns at once when nothing was echoed instead of waiting.
    fcntl(typist, F_SETFL, fcntl(typist, F_GETFL) | O_NONBLOCK);
    char echoed[256] = {};
    // Reads whatever the terminal echoed back. One byte is kept free so the buffer stays
    // zero-terminated for the failure message, and a negative size counts as nothing read.
    const ssize_t size = read(typist, echoed, sizeof echoed - 1);
    EXPECT_FALSE(QByteArray(echoed, size > 0 ? int(size) : 0).contains("1234")) << echoed;
    close(typist);
}
#endif

} // namespace
