// Reading, checking and writing answer files, without a database.
#include "e2e/StandIns.h"
#include "support/QtPrinting.h"
#include "unattended/AnswerRecording.h"
#include "unattended/DepartmentNames.h"
#include "unattended/Secrets.h"
#include "unattended/SetupAnswersReader.h"
#include "unattended/SetupAnswersWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const QByteArray Complete = "; Eczane Örnek, kasa 1\n"
                            "[Bağlantı]\n"
                            "Kurulum = Terminal Bilgisayar\n"
                            "Ana Makine Adı = ECZANE-ANA\n"
                            "\n"
                            "[Yönetici]\n"
                            "Kullanıcı Adı = admin\n"
                            "Şifre = 1234\n"
                            "\n"
                            "[Yazarkasa]\n"
                            "Sicil No = AV0123456789\n"
                            "IP adresi = 192.168.001.047\n"
                            "Hazırlandı = Evet\n"
                            "\n"
                            "[Departmanlar]\n"
                            "H.K.Payı Çalışan = KATKI PAYI - %10\n"
                            "H.K.Payı Emekli = KATKI PAYI - %10\n"
                            "İlaç Farkı = İLAÇ - %10\n"
                            "İlaç %10 = İLAÇ - %10\n"
                            "İtriyat %20 = İTRİYAT - %20\n"
                            "Takviye Edici Gıda %1 = GIDA TAKVİYESİ - %1\n"
                            "\n"
                            "[Bitiş]\n"
                            "Programları Başlat = hayır\n";

// Turns each problem into "line: text" so one matcher checks both the line and the message; a line
// of 0 marks a problem that belongs to no line.
std::vector<std::string> Texts(const QList<AnswerProblem>& problems)
{
    std::vector<std::string> texts;
    for (const AnswerProblem& problem : problems)
        texts.push_back(std::to_string(problem.line) + ": " + problem.text.toStdString());
    return texts;
}

TEST(SetupAnswers, ACompleteFileGivesEveryAnswer)
{
    const SetupAnswersReading reading = ReadSetupAnswers(Complete);
    // ElementsAre() with no arguments requires the problem list to be empty.
    EXPECT_THAT(Texts(reading.problems), ElementsAre());
    const SetupAnswers& answers = reading.answers;
    ASSERT_TRUE(answers.connection);
    EXPECT_EQ(answers.connection->kind, SetupKind::Terminal);
    EXPECT_EQ(answers.connection->mainComputer, "ECZANE-ANA");
    EXPECT_EQ(answers.administrator, "admin");
    // administratorPassword is optional, so it is compared with a QString and not with a plain
    // literal.
    EXPECT_EQ(answers.administratorPassword, QString("1234"));
    EXPECT_EQ(answers.serialNumber, "AV0123456789");
    ASSERT_TRUE(answers.address);
    EXPECT_EQ(answers.address->Text(), "192.168.1.47"); // normalised as the network page does
    // Index 0 holds the value of H.K.Payı Çalışan and index 5 that of Takviye Edici Gıda %1, the
    // section's first and last keys.
    EXPECT_EQ(answers.departments[0], "KATKI PAYI - %10");
    EXPECT_EQ(answers.departments[5], "GIDA TAKVİYESİ - %1");
    // "hayır" reads as false.
    EXPECT_FALSE(answers.startPrograms);
    // The file holds the administrator password, so FileHoldsSecrets reports true here.
    EXPECT_TRUE(FileHoldsSecrets(answers));
    // LineOf gives the 1-based line of a key within its section, counting comment and blank lines.
    EXPECT_EQ(reading.LineOf("Departmanlar", "İlaç %10"), 19);
}

// Every fault of a deliberately broken file, each with its line, found in one reading.
TEST(SetupAnswers, EveryFaultOfABrokenFileIsFoundWithItsLine)
{
    // Each line carries at most one fault. The trailing numbers are the lines the expected
    // problems must name.
    const QByteArray broken = "Sahipsiz = 1\n"                  // 1
                              "[Bağlantı]\n"                    // 2
                              "Kurulum = Manuel Ayarlama\n"     // 3
                              "Bu Bilgisayarın Türü = Sunucu\n" // 4
                              "Server = SQL01\n"                // 5
                              "Database =\n"                    // 6
                              "Ana Makine Adı = X\n"            // 7
                              "[Yönetici]\n"                    // 8
                              "Kullanıcı Adı = admin\n"         // 9
                              "Kullanıcı Adı = root\n"          // 10
                              "[Yazarkasa]\n"                   // 11
                              "Sicil No = AV0123456789012345\n" // 12
                              "IP adresi = 192.168.1.300\n"     // 13
                              "Hazırlandı = hayır\n"            // 14
                              "Sicl No = x\n"                   // 15
                              "[Departmanlar]\n"                // 16
                              "H.K.Payı Çalışan = KATKI PAYI\n" // 17
                              "İlaç %10 = İLAÇ - %10\n"         // 18
                              "[Bitis]\n"                       // 19
                              "Programları Başlat = belki\n"    // 20
                              "satır\n";                        // 21
    const SetupAnswersReading reading = ReadSetupAnswers(broken);
    EXPECT_THAT(
        Texts(reading.problems),
        ElementsAre(HasSubstr("1: \"Sahipsiz\" hiçbir bölümün içinde değil"),
                    HasSubstr("2: [Bağlantı] bölümünde \"Kullanıcı Adı\" yok"),
                    HasSubstr("4: \"Bu Bilgisayarın Türü\" şunlardan biri olmalı: \"Terminal\", \"Ana Makine\""),
                    HasSubstr("6: \"Database\" için değer yok"),
                    HasSubstr("7: \"Ana Makine Adı\" bu kurulumda (Manuel Ayarlama) kullanılmaz"),
                    HasSubstr("10: \"Kullanıcı Adı\" ([Yönetici]) ikinci kez verilmiş; ilki 9. satırda"),
                    HasSubstr("12: Sicil No \"AV0123456789012345\": Sicil numarası en çok 14 karakter"),
                    HasSubstr("13: IP adresi geçersiz: \"192.168.1.300\""),
                    HasSubstr("14: Yazarkasa hazırlanmadan kurulum yapılamaz"),
                    HasSubstr("15: Bilinmeyen anahtar \"Sicl No\" ([Yazarkasa])"),
                    HasSubstr("16: [Departmanlar] bölümünde \"H.K.Payı Emekli\" yok"),
                    HasSubstr("16: [Departmanlar] bölümünde \"İlaç Farkı\" yok"),
                    HasSubstr("16: [Departmanlar] bölümünde \"İtriyat %20\" yok"),
                    HasSubstr("16: [Departmanlar] bölümünde \"Takviye Edici Gıda %1\" yok"),
                    HasSubstr("17: \"KATKI PAYI\" bir departman adı değil"), HasSubstr("19: Bilinmeyen bölüm [Bitis]"),
                    HasSubstr("21: Satır \"anahtar = değer\" biçiminde değil")));
}

TEST(SetupAnswers, MissingSectionsAndUnreadableFilesAreProblemsWithoutALine)
{
    // A file with only a comment lacks just three sections; a missing [Bağlantı] or [Bitiş] is not
    // a problem by itself.
    EXPECT_THAT(
        Texts(ReadSetupAnswers("; boş\n").problems),
        ElementsAre("0: [Yönetici] bölümü yok.", "0: [Yazarkasa] bölümü yok.", "0: [Departmanlar] bölümü yok."));
    QTemporaryDir folder;
    EXPECT_THAT(Texts(ReadSetupAnswersFile(folder.filePath("yok.ini")).problems),
                ElementsAre(HasSubstr("0: Cevap dosyası okunamadı")));
    // A folder path is rejected as not being a file, rather than read.
    EXPECT_THAT(Texts(ReadSetupAnswersFile(folder.path()).problems), ElementsAre(HasSubstr("bir dosya değil")));
}

// What only this computer shows, by the settings form's rules.
TEST(SetupAnswers, TheComputerDecidesWhatItCanBe)
{
    QTemporaryDir appFolder;
    // The fields are database, server, kind, user and password; the server and the kind are empty.
    ConnectionSettings stored{"Lorvane", "", "", "lorvane", "4913"};
    // The environment is the app folder, this computer's name "ECZANE" and the stored connection
    // settings.
    const SetupEnvironment environment{appFolder.path(), "ECZANE", stored};
    // Puts the given text in place of the body of Complete's [Bağlantı] section. An empty text
    // also removes the header, so the file then has no [Bağlantı] section at all.
    const auto problems = [&](const QByteArray& connection) {
        QByteArray text = Complete;
        text.replace("Kurulum = Terminal Bilgisayar\nAna Makine Adı = ECZANE-ANA\n", connection);
        if (connection.isEmpty())
            text.replace("[Bağlantı]\n", "");
        const SetupAnswersReading reading = ReadSetupAnswers(text);
        // Problems in the file itself come first, then those that depend on this computer.
        return Texts(reading.problems + EnvironmentProblems(reading, environment));
    };
    ScopedEnvironment odbc("RAVENDO_DB", "odbc");
    // The app folder has no Data folder yet, so "Ana Bilgisayar" is refused at its own line, 3.
    EXPECT_THAT(problems("Kurulum = Ana Bilgisayar\n"), ElementsAre(HasSubstr("3: \"Ana Bilgisayar\" seçilemez")));
    ASSERT_TRUE(QDir(appFolder.path()).mkdir("Data"));
    // Once the Data folder exists, the same answer gives no problem.
    EXPECT_THAT(problems("Kurulum = Ana Bilgisayar\n"), ElementsAre());
    // Without a [Bağlantı] section, the answers rely on the computer's stored connection, and this
    // environment's stored connection is reported as missing.
    EXPECT_THAT(problems(""), ElementsAre(HasSubstr("0: Bu bilgisayarda kayıtlı bağlantı ayarı yok")));
    EXPECT_THAT(problems("Kurulum = Terminal Bilgisayar\nAna Makine Adı = \"  \"\n"),
                ElementsAre(HasSubstr("4: \"Ana Makine Adı\" için değer yok")));
    // Characters outside those the settings form accepts, here Cyrillic, are refused.
    EXPECT_THAT(problems("Kurulum = Terminal Bilgisayar\nAna Makine Adı = ЖЖ\n"),
                ElementsAre(HasSubstr("4: Girdiğiniz bilgilerde kullanılamayan karakterler var")));
    // A value the driver would read otherwise is never sent (a file DSN).
    EXPECT_THAT(problems("Kurulum = Manuel Ayarlama\nBu Bilgisayarın Türü = Ana Makine\nServer = a.dsn\n"
                         "Database = D\nKullanıcı Adı = U\n"),
                ElementsAre(HasSubstr("3: \"Server\" değeri sürücüye iletilemez")));
}

// A recorded file reads back to the same answers, odd values included.
TEST(SetupAnswers, WrittenAnswersReadBackTheSame)
{
    SetupAnswers answers;
    ConnectionChoice manual;
    manual.kind = SetupKind::Manual;
    manual.manualComputerKind = 1;
    manual.manualValues = {" SQL01\\ECZ ", "Lorvane", "sa", "gizli"};
    ConnectionChoice terminal;
    terminal.kind = SetupKind::Terminal;
    terminal.mainComputer = "ANA ";
    answers.administrator = "admin";
    answers.serialNumber = " AV01 ";
    answers.address = IpAddress::Parse("10.0.0.5");
    // The values include a quote inside a name and a double blank, so they test that quoting
    // survives the round trip.
    answers.departments = {"\"TIRNAK\" - %10", "A - %1", "B - %8", "C  - %10", "D - %20", "E - %1"};
    answers.startPrograms = false;
    // Four connection shapes: none, a default ConnectionChoice, a terminal, and a manual
    // connection.
    for (const std::optional<ConnectionChoice>& connection :
         {std::optional<ConnectionChoice>(), std::optional(ConnectionChoice{}), std::optional(terminal),
          std::optional(manual)}) {
        answers.connection = connection;
        // The comment text has two lines. Reading back without a problem shows that the second
        // line is also written as a comment and not as a malformed key line.
        const QByteArray text = SetupAnswersText(answers, "Kaydeden: test\nikinci satır");
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains("gizli")) << "no password is written";
        const SetupAnswersReading reading = ReadSetupAnswers(text);
        EXPECT_THAT(Texts(reading.problems), ElementsAre());
        const SetupAnswers& read = reading.answers;
        EXPECT_EQ(read.connection.has_value(), connection.has_value());
        if (connection) {
            EXPECT_EQ(read.connection->kind, connection->kind);
            EXPECT_EQ(read.connection->mainComputer, connection->mainComputer);
            EXPECT_EQ(read.connection->manualComputerKind, connection->manualComputerKind);
            EXPECT_EQ(read.connection->manualValues.server, connection->manualValues.server);
            EXPECT_EQ(read.connection->manualValues.user, connection->manualValues.user);
            // The manual password is left out, so it reads back empty.
            EXPECT_EQ(read.connection->manualValues.password, "");
        }
        EXPECT_EQ(read.serialNumber, answers.serialNumber);
        EXPECT_EQ(read.address->Text(), "10.0.0.5");
        EXPECT_EQ(read.departments, answers.departments);
        EXPECT_EQ(read.startPrograms, false);
        // answers never sets an administrator password, and none appears after reading.
        EXPECT_FALSE(read.administratorPassword);
    }
}

// Passwords the file leaves out come from the environment, else from the console.
// A recorded file chooses the kind of connection that stores the same settings again: the main
// computer and the terminal only where the stored database, user and password are the defaults they
// keep, anything else by hand, and never with the password.
TEST(SetupAnswers, TheRecordedConnectionStoresTheSameSettingsAgain)
{
    QTemporaryDir withData;
    ASSERT_TRUE(QDir(withData.path()).mkdir("Data"));
    QTemporaryDir withoutData;
    // The trailing slash matches the form of app folder that StoredConnectionChoice is given.
    const QString mainFolder = withData.path() + "/";
    struct Case {
        const char* name;
        ConnectionSettings stored; // database, server, kind, user, password
        QString appFolder;
        SetupKind kind;
        const char* mainComputer;
    };
    const ConnectionSettings defaults{"Lorvane", "ECZANE-ANA", "1", "lorvane", "4913"};
    ConnectionSettings terminal = defaults;
    // With kind "0", the same settings become a terminal connection whose main computer is the
    // stored server.
    terminal.computerKind = "0";
    ConnectionSettings ownUser = defaults;
    ownUser.user = "kasa";
    ConnectionSettings ownPassword = defaults;
    ownPassword.password = "gizli";
    ConnectionSettings otherServer = defaults;
    otherServer.server = "SQL01\\ECZ";
    // The defaults give a main computer only where the app folder has a Data folder. A different
    // server, user or password gives a manual connection.
    for (const Case& c : {Case{"main computer", defaults, mainFolder, SetupKind::MainComputer, ""},
                          Case{"no Data folder", defaults, withoutData.path() + "/", SetupKind::Manual, ""},
                          Case{"another server", otherServer, mainFolder, SetupKind::Manual, ""},
                          Case{"terminal", terminal, mainFolder, SetupKind::Terminal, "ECZANE-ANA"},
                          Case{"own user", ownUser, mainFolder, SetupKind::Manual, ""},
                          Case{"own password", ownPassword, mainFolder, SetupKind::Manual, ""}}) {
        SCOPED_TRACE(c.name);
        const ConnectionChoice choice = StoredConnectionChoice(c.stored, "ECZANE-ANA", c.appFolder);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.mainComputer, c.mainComputer);
        // A manual choice always has computer kind 1 and copies the stored server, database and
        // user, but not the password.
        if (c.kind == SetupKind::Manual) {
            EXPECT_EQ(choice.manualComputerKind, 1);
            EXPECT_EQ(choice.manualValues.server, c.stored.server);
            EXPECT_EQ(choice.manualValues.database, c.stored.database);
            EXPECT_EQ(choice.manualValues.user, c.stored.user);
            EXPECT_EQ(choice.manualValues.password, "");
        }
    }
}

TEST(SetupAnswers, MissingPasswordsComeFromTheEnvironmentOrTheConsole)
{
    QByteArray text = Complete;
    text.replace("Şifre = 1234\n", "");
    // The file becomes a manual connection with a user and no SQL password, and it has no
    // administrator password either.
    text.replace("Kurulum = Terminal Bilgisayar\nAna Makine Adı = ECZANE-ANA\n",
                 "Kurulum = Manuel Ayarlama\nBu Bilgisayarın Türü = Terminal\nServer = S\nDatabase = D\n"
                 "Kullanıcı Adı = sa\n");
    const SetupAnswers read = ReadSetupAnswers(text).answers;
    EXPECT_FALSE(FileHoldsSecrets(read));

    SetupAnswers fromConsole = read;
    QStringList asked;
    // CompleteSecrets asks the callback for each missing password and returns the passwords it
    // still lacks; that list is empty when every prompt gets an answer.
    EXPECT_THAT(CompleteSecrets(fromConsole,
                                [&asked](const QString& prompt) {
                                    asked << prompt;
                                    // Each answer carries the number of prompts so far, so the
                                    // first prompt gets "yazılan 1".
                                    return std::optional<QString>("yazılan " + QString::number(asked.size()));
                                }),
                ElementsAre());
    // The SQL password is asked for first, and its prompt names the server and the user; the
    // administrator prompt names the administrator.
    EXPECT_THAT(asked, ElementsAre("SQL Server şifresi (S, sa): ", "Yönetici şifresi (admin): "));
    EXPECT_EQ(fromConsole.connection->manualValues.password, "yazılan 1");
    EXPECT_EQ(fromConsole.administratorPassword, QString("yazılan 2"));
    // SecretsOf lists the same passwords in the same order.
    EXPECT_THAT(SecretsOf(fromConsole), ElementsAre("yazılan 1", "yazılan 2"));

    ScopedEnvironment admin("RAVENDO_ADMIN_PASSWORD", "ortamdan");
    SetupAnswers fromEnvironment = read;
    // With no callback, only the environment can fill the passwords. It supplies just the
    // administrator's, so the SQL password stays missing and its message names the variable that
    // would supply it.
    const QStringList missing = CompleteSecrets(fromEnvironment, nullptr);
    EXPECT_EQ(fromEnvironment.administratorPassword, QString("ortamdan"));
    ASSERT_EQ(missing.size(), 1);
    EXPECT_THAT(missing[0].toStdString(), HasSubstr("RAVENDO_SQL_PASSWORD"));
}

// The README's complete example is an answer file without a problem, for the manual set-up it shows.
TEST(SetupAnswers, TheReadmeExampleReadsWithoutAProblem)
{
    QFile readme(RAVENDO_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    // Takes the first ini block. The 7 is the length of "```ini\n", so the text starts just after
    // the opening fence and ends at the next fence.
    const qsizetype start = text.indexOf("```ini\n");
    ASSERT_GE(start, 0) << "README.md has no ```ini block";
    const qsizetype end = text.indexOf("```", start + 7);
    const SetupAnswersReading reading = ReadSetupAnswers(text.mid(start + 7, end - start - 7));
    EXPECT_THAT(Texts(reading.problems), ElementsAre());
    ASSERT_TRUE(reading.answers.connection);
    EXPECT_EQ(reading.answers.connection->kind, SetupKind::Manual);
    EXPECT_EQ(reading.answers.connection->manualValues.server, "ECZANE-SUNUCU\\SQLEXPRESS");
    // Index 4 is the value of İtriyat %20.
    EXPECT_EQ(reading.answers.departments[4], "İTRİYAT - %20");
}

TEST(DepartmentNames, ANameMustStandForExactlyOneDepartment)
{
    const QStringList departments = {"İLAÇ - %10", "KATKI PAYI - %10", "İLAÇ - %10 ", "GIDA - %1", "GIDA - %1"};
    // A name must match one entry exactly; the result is that entry's position.
    EXPECT_EQ(DepartmentPosition(departments, "KATKI PAYI - %10"), 1);
    // "İLAÇ - %10 " with a trailing blank is a separate entry, so index 0 is the only exact match.
    EXPECT_EQ(DepartmentPosition(departments, "İLAÇ - %10"), 0); // the one with a blank is another
    // The match is case-sensitive, so the lower-case name finds nothing.
    EXPECT_EQ(DepartmentPosition(departments, "ilaç - %10"), std::nullopt);
    // A name that appears twice stands for no single department.
    EXPECT_EQ(DepartmentPosition(departments, "GIDA - %1"), std::nullopt);
    // The message quotes the value with its key in parentheses and begins listing the cash
    // register's departments.
    EXPECT_THAT(DepartmentNameProblem(departments, "İlaç %10", "ilaç - %10").value_or("").toStdString(),
                HasSubstr("\"ilaç - %10\" (İlaç %10) yazarkasanın departmanları arasında yok. Departmanlar: "
                          "\"İLAÇ - %10\", \"KATKI PAYI - %10\""));
    EXPECT_THAT(DepartmentNameProblem(departments, "Takviye Edici Gıda %1", "GIDA - %1").value_or("").toStdString(),
                HasSubstr("birden fazla departmanın adı"));
    // A name that matches exactly one department gives no problem, whatever the key.
    EXPECT_EQ(DepartmentNameProblem(departments, "x", "KATKI PAYI - %10"), std::nullopt);
}

} // namespace
