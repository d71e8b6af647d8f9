// Start-up as a real process: the single-instance rule and what the first start leaves behind.
#include "support/TestEnvironment.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Ravendo2 copied into a folder of the test, so that its report folder lands there.
class StartupProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(appFolder);
        ASSERT_TRUE(QFile::copy(QStringLiteral(RAVENDO_EXE), program));
    }
    void TearDown() override
    {
        for (QProcess* process : {&first, &second})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }
    void Launch(QProcess& process, const QStringList& arguments = {})
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    TestEnvironment env;
    const QString appFolder = env.Root() + "/app";
    const QString program = appFolder + "/" + QFileInfo(QStringLiteral(RAVENDO_EXE)).fileName();
    QProcess first;
    QProcess second;
};

TEST_F(StartupProcessTest, FirstStartCreatesTheEmptySettingsKeyAndTheReportFolder)
{
    Launch(first);
    // With nothing stored, start-up waits on the connection settings form.
    ASSERT_TRUE(WaitUntil([&] { return env.SettingsKeyExists(); }));
    EXPECT_TRUE(QFileInfo(appFolder + "/Rapor").isDir());
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(StartupProcessTest, SecondCopyEndsAtOnceWhileTheFirstShowsTheSettingsForm)
{
    Launch(first);
    ASSERT_TRUE(WaitUntil([&] { return env.SettingsKeyExists(); }));

    QDir(appFolder).rmdir("Rapor");
    Launch(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(appFolder + "/Rapor")); // it never got as far as loading settings
    EXPECT_EQ(first.state(), QProcess::Running);
}

// --version and --help answer on standard output without a display, while another copy holds the
// single-instance lock, and without touching the settings or the report folder.
TEST_F(StartupProcessTest, VersionAndHelpAnswerWithoutDisplayLockOrSettings)
{
    const auto answer = [&](const QString& argument) {
        QProcess process;
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(program, {argument});
        EXPECT_TRUE(process.waitForFinished(10000)) << argument.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
        return QString::fromUtf8(process.readAllStandardOutput());
    };

    const QString version = answer("--version");
    EXPECT_TRUE(version.startsWith("Ravendo2 ")) << version.toStdString();
    EXPECT_TRUE(answer("--help").startsWith("Kullanım: Ravendo2"));
    EXPECT_FALSE(env.SettingsKeyExists());
    EXPECT_FALSE(QFileInfo::exists(appFolder + "/Rapor"));

    Launch(first);
    ASSERT_TRUE(WaitUntil([&] { return env.SettingsKeyExists(); }));
    EXPECT_EQ(answer("--version"), version);
}

// --version and --help whose text cannot be written (a full device, standard output closed) end with a
// failure, not as if it had been shown. Windows has neither; ConsoleOutputWinTest gives a windowed
// program there an output that takes nothing.
#ifndef _WIN32
TEST_F(StartupProcessTest, VersionAndHelpThatCannotBeWrittenEndWithStatusOne)
{
    const struct {
        const char* what;
        std::function<void(QProcess&)> prepare;
    } outputs[] = {
        {"a full device",
         [](QProcess& process) {
             process.setStandardOutputFile(QStringLiteral("/dev/full"));
         }},
        {"closed",
         [](QProcess& process) {
             process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
         }},
    };
    for (const auto& [what, prepare] : outputs) {
        for (const char* argument : {"--version", "--help"}) {
            SCOPED_TRACE(std::string(what) + " " + argument);
            QProcess process;
            prepare(process);
            process.start(program, {QString::fromLatin1(argument)});
            ASSERT_TRUE(process.waitForFinished(10000));
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 1);
            EXPECT_EQ(process.readAllStandardError(), "Ravendo2: çıktı yazılamadı.\n");
        }
    }
}
#endif

// Waits until the program says something on its error output or ends; returns what it said.
QString FirstWords(QProcess& process)
{
    QByteArray said;
    EXPECT_TRUE(WaitUntil([&] {
        said += process.readAllStandardError();
        return process.state() == QProcess::NotRunning || said.contains("Ravendo2: ");
    }));
    return QString::fromUtf8(said);
}

#ifdef _WIN32
// Another kind of object holding the lock's name gives no lock: the program neither runs unlocked nor
// ends without a word, but says why and waits for the message to be read.
TEST_F(StartupProcessTest, NoLockToBeHadIsSaidAndTheProgramGoesNoFurther)
{
    HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, L"Ravendo2");
    ASSERT_NE(squatter, nullptr);
    Launch(first);
    const QString said = FirstWords(first);
    CloseHandle(squatter);
    EXPECT_EQ(first.state(), QProcess::Running); // the message is open
    EXPECT_TRUE(said.contains("Ravendo2: Tek kopya kilidi alınamadı: Ravendo2 (")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(appFolder + "/Rapor"));
    EXPECT_FALSE(env.SettingsKeyExists());
}
#else
// A lock folder that others may write to gives no lock: the program neither runs unlocked nor ends
// without a word, but says why and waits for the message to be read.
TEST_F(StartupProcessTest, NoLockToBeHadIsSaidAndTheProgramGoesNoFurther)
{
    const QString shared = env.Root() + "/shared";
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(chmod(shared.toLocal8Bit().constData(), 0777), 0);
    qputenv("XDG_RUNTIME_DIR", shared.toUtf8());
    Launch(first);
    const QString said = FirstWords(first);
    EXPECT_EQ(first.state(), QProcess::Running); // the message is open
    const QString expected = "Ravendo2: Kilit klasörü kullanılamıyor: " + shared + " (başkaları yazabiliyor)\n";
    EXPECT_TRUE(said.contains(expected)) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(appFolder + "/Rapor"));
    EXPECT_FALSE(env.SettingsKeyExists());
}
#endif

} // namespace
