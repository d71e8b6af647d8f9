// The command file: the department command's container, the text in code page 1254, and writing
// through a temporary file that is renamed over KestroCmd.
#include "register/CommandFile.h"

#include "register/HzlContainer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// EXPECT rather than ASSERT: on failure the helper still returns, with an empty array, and the
// caller's comparison fails in its own turn.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Wraps the Qt bytes as a span for hzl::Unpack and copies the unpacked text back into a
// QByteArray.
QByteArray Unpack(const QByteArray& container)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(container.constData());
    const std::vector<std::uint8_t> text = hzl::Unpack({data, static_cast<std::size_t>(container.size())});
    return QByteArray(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Hidden and system entries are listed too, so a leftover temporary file would show up whatever
// its attributes.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class CommandFileTest : public testing::Test {
protected:
    QString CommandFile() const { return folder.filePath(QStringLiteral("KestroCmd")); }

    QTemporaryDir folder;
};

TEST_F(CommandFileTest, DepartmentCommandIsSevenLinesInTheContainer)
{
    ASSERT_TRUE(command_file::WriteCommandFile(folder.path(), command_file::DepartmentCommand()));

    const QByteArray file = ReadAll(CommandFile());
    // The 79 in the header equals the unpacked text's length: 9 + 8 + 10 + 22 + 11 + 9 + 10 bytes
    // for the seven lines.
    EXPECT_EQ(file.left(8), QByteArray("\x21\x48\x5A\x4C\x4F\x00\x00\x00", 8)); // "!HZL", 79
    EXPECT_EQ(Unpack(file), QByteArray("<vessa>\r\n<body>\r\n<kestro>\r\n<cmd>departman</cmd>\r\n"
                                       "</kestro>\r\n</body>\r\n</vessa>\r\n"));
    // The same bytes as the classic coder makes of this command.
    EXPECT_EQ(file, ReadAll(QStringLiteral(RAVENDO_SOURCE_DIR "/tests/register/lzhuf-vectors/departman.hzl")));
}

TEST_F(CommandFileTest, TextIsCodePage1254WithCrLfAfterEachLine)
{
    // Every line, the empty one included, ends in CR LF. An empty list gives empty bytes rather
    // than nullopt, while a character outside the code page gives nullopt.
    EXPECT_EQ(command_file::CommandText({QStringLiteral("İş"), QString(), QStringLiteral("ğ ")}),
              QByteArray("\xDD\xFE\r\n\r\n\xF0 \r\n"));
    EXPECT_EQ(command_file::CommandText({}), QByteArray());
    EXPECT_EQ(command_file::CommandText({QStringLiteral("a\u0416")}), std::nullopt);
}

TEST_F(CommandFileTest, WritingTwiceLeavesOneFileWithTheSecondContainer)
{
    ASSERT_TRUE(command_file::WriteCommandFile(folder.path(), command_file::DepartmentCommand()));
    // A trailing slash on the folder path names the same KestroCmd.
    ASSERT_TRUE(command_file::WriteCommandFile(folder.path() + QStringLiteral("/"), {QStringLiteral("<cmd>x</cmd>")}));

    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("KestroCmd")});
    EXPECT_EQ(Unpack(ReadAll(CommandFile())), QByteArray("<cmd>x</cmd>\r\n"));
}

TEST_F(CommandFileTest, FailuresReturnFalseAndLeaveTheEarlierFile)
{
    ASSERT_TRUE(command_file::WriteCommandFile(folder.path(), command_file::DepartmentCommand()));
    const QByteArray earlier = ReadAll(CommandFile());

    // Each failure must leave the earlier file byte for byte and no temporary file beside it.
    EXPECT_FALSE(command_file::WriteCommandFile(folder.filePath(QStringLiteral("missing")), {QStringLiteral("a")}));
    EXPECT_FALSE(command_file::WriteCommandFile(folder.path(), {QStringLiteral("Ж")})); // not in code page 1254

    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("KestroCmd")});
    EXPECT_EQ(ReadAll(CommandFile()), earlier);
}

#ifndef _WIN32 // a limit on the size of the files a process writes exists on POSIX systems only
// The file cannot be written after its temporary file was created: nothing of it remains.
TEST_F(CommandFileTest, FailedWriteLeavesNoTemporaryFile)
{
    ASSERT_TRUE(command_file::WriteCommandFile(folder.path(), command_file::DepartmentCommand()));
    const QByteArray earlier = ReadAll(CommandFile());

    // Files of this process may not grow beyond 16 bytes, whoever runs the test.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignoring it turns the oversize write into an ordinary
    // write error that WriteCommandFile must report.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = command_file::WriteCommandFile(folder.path(), command_file::DepartmentCommand());
    // The old limit and handler are restored straight after the call, so the later reads and other
    // tests run without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("KestroCmd")});
    EXPECT_EQ(ReadAll(CommandFile()), earlier);
}
#endif

TEST_F(CommandFileTest, UnwritableFolderGivesFalse)
{
    // Read and execute only for the owner. The probe below finds users for whom these permissions
    // do not bind.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(folder.filePath(QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) { // a privileged user writes anyway
        probe.remove();
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "the folder stays writable for this user";
    }

    EXPECT_FALSE(command_file::WriteCommandFile(folder.path(), command_file::DepartmentCommand()));
    EXPECT_TRUE(Entries(folder.path()).isEmpty());
    // Write permission is restored so QTemporaryDir can delete the folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
