#include "e2e/UnattendedFixture.h"

#include "PharmacyDatabase.h"
#include "platform/computer_name.h"
#include "register/Connector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

void UnattendedFixture::SetUp()
{
    NewWorkstation();
}

void UnattendedFixture::TearDown()
{
    KillConnector();
}

void UnattendedFixture::NewWorkstation()
{
    KillConnector(); // a connector of the workstation before would answer in its folder
    // The old environment is torn down before the new one is made, so the two never exist at once.
    env.reset();
    env = std::make_unique<TestEnvironment>();
    appFolder = env->Root() + "/app/";
    ASSERT_TRUE(QDir().mkpath(appFolder + "Data"));
    program = appFolder + QFileInfo(QStringLiteral(RAVENDO_EXE)).fileName();
    ASSERT_TRUE(QFile::copy(QStringLiteral(RAVENDO_EXE), program));
    // The database name matches the default that State() and Rows() use through ReadSetupState and
    // QueryRows.
    CreatePharmacyDatabase(env->DatabaseRoot(), Server(), "Lorvane");
    InstallStandIns(env->ConnectorFolder(), {"KestroCon.exe", "Holvar.exe", "Brenvo.exe"});
}

QString UnattendedFixture::Server()
{
    return QString::fromStdString(platform::ComputerName());
}

QByteArray UnattendedFixture::Answers(const QString& address, const QList<QPair<QString, QString>>& replaced)
{
    // The placeholder is filled with replace rather than arg, so the "%10" and "%1" of the
    // department lines stay as written.
    QString text = QStringLiteral("; Eczane, kasa 1\n"
                                  "[Bağlantı]\n"
                                  "Kurulum = Ana Bilgisayar\n"
                                  "\n"
                                  "[Yönetici]\n"
                                  "Kullanıcı Adı = admin\n"
                                  "Şifre = 1234\n"
                                  "\n"
                                  "[Yazarkasa]\n"
                                  "Sicil No = AV0123456789\n"
                                  "IP adresi = ADDRESS\n"
                                  "Hazırlandı = evet\n"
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
                                  "Programları Başlat = evet\n")
                       .replace("ADDRESS", address);
    for (const auto& [from, to] : replaced) {
        // Pairs are applied in order, each on the text left by the one before; a missing text
        // fails the test, but the run goes on.
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(from, to);
    }
    return text.toUtf8();
}

QString UnattendedFixture::WriteAnswers(const QByteArray& text, const QString& name)
{
    const QString path = QDir(env->Root()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // Permissions are set after the file is closed: read and write for the owner alone.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

ProgramRun UnattendedFixture::RunProgram(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(10000));
    // All of the input is written at once and the channel is then closed, so a program reading
    // standard input sees its end.
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(45000)) << "the program did not end";
    // A program still running after 45 s is killed so that it does not outlive the test.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    ProgramRun run;
    // A crash or a kill gives -1 instead of an exit code, e.g. after the 45 s timeout.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Carriage returns are removed so that Windows line ends split the same way; empty lines are
    // dropped.
    run.lines = QString::fromUtf8(process.readAll()).remove('\r').split('\n', Qt::SkipEmptyParts);
    return run;
}
