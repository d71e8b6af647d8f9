// The hzl tool: packs a file into a command-file container and unpacks one.
#include "register/HzlContainer.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

namespace {

const QString Vectors = QStringLiteral(RAVENDO_SOURCE_DIR "/tests/register/lzhuf-vectors/");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

struct Outcome {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Runs the tool; `inChild` runs in the started process before the tool does (to set a limit). A run
// that does not end in time is a failure, and the tool is stopped.
Outcome Hzl(const QStringList& arguments, [[maybe_unused]] const std::function<void()>& inChild = {})
{
    QProcess process;
#ifndef _WIN32 // only the POSIX cases set a limit
    if (inChild)
        process.setChildProcessModifier(inChild);
#endif
    process.start(QStringLiteral(HZL_EXE), arguments);
    if (!process.waitForFinished(20000)) {
        ADD_FAILURE() << "hzl did not end";
        process.kill();
        process.waitForFinished();
        return {-1, {}, {}};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(HzlTool, PacksAndUnpacks)
{
    QTemporaryDir folder;
    const QString packed = folder.filePath(QStringLiteral("KestroCmd"));
    EXPECT_EQ(Hzl({QStringLiteral("pack"), Vectors + QStringLiteral("departman.txt"), packed}).exitCode, 0);
    EXPECT_EQ(ReadAll(packed), ReadAll(Vectors + QStringLiteral("departman.hzl")));

    const QString unpacked = folder.filePath(QStringLiteral("text.txt"));
    EXPECT_EQ(Hzl({QStringLiteral("unpack"), Vectors + QStringLiteral("text-1m.hzl"), unpacked}).exitCode, 0);
    EXPECT_EQ(ReadAll(unpacked), ReadAll(Vectors + QStringLiteral("text-1m.txt")));

    const Outcome toStandardOutput = Hzl({QStringLiteral("unpack"), packed, QStringLiteral("-")});
    EXPECT_EQ(toStandardOutput.exitCode, 0);
    EXPECT_EQ(toStandardOutput.out, ReadAll(Vectors + QStringLiteral("departman.txt")));
}

TEST(HzlTool, BadInputGivesAnErrorAndNoOutputFile)
{
    QTemporaryDir folder;
    const QString truncated = folder.filePath(QStringLiteral("truncated"));
    QFile file(truncated);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ReadAll(Vectors + QStringLiteral("departman.hzl")).chopped(1));
    file.close();
    const QString output = folder.filePath(QStringLiteral("out"));

    for (const QString& input :
         {Vectors + QStringLiteral("departman.txt"), truncated, folder.filePath(QStringLiteral("missing"))}) {
        SCOPED_TRACE(input.toStdString());
        const Outcome run = Hzl({QStringLiteral("unpack"), input, output});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_FALSE(QFile::exists(output));
    }
    EXPECT_EQ(Hzl({QStringLiteral("unpack"), truncated}).exitCode, 2);
    EXPECT_EQ(Hzl({QStringLiteral("zip"), truncated, output}).exitCode, 2);
}

TEST(HzlTool, AnOutputItCannotWriteIsLeftAsItWas)
{
    QTemporaryDir folder;
    const QString input = Vectors + QStringLiteral("text-1m.txt");
    const QString emptyFolder = folder.filePath(QStringLiteral("empty-folder"));
    ASSERT_TRUE(QDir().mkpath(emptyFolder));
    QStringList outputs{emptyFolder};
#ifndef _WIN32 // pipes at a path and a limit on the size of the files a process writes are POSIX only
    const QString pipePath = folder.filePath(QStringLiteral("pipe"));
    const NamedPipe pipe(pipePath); // nobody reads it: a tool writing into it would wait for ever
    ASSERT_TRUE(pipe.Created());
    outputs.append(pipePath);
#endif

    for (const QString& output : outputs) {
        SCOPED_TRACE(output.toStdString());
        const Outcome run = Hzl({QStringLiteral("pack"), input, output});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QFile::encodeName(output))) << run.err.toStdString();
    }
    EXPECT_TRUE(QFileInfo(emptyFolder).isDir());
#ifndef _WIN32
    const QString existing = folder.filePath(QStringLiteral("KestroCmd"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the previous container");
    file.close();
    struct stat pipeState {};
    EXPECT_EQ(::stat(QFile::encodeName(pipePath).constData(), &pipeState), 0);
    EXPECT_TRUE(S_ISFIFO(pipeState.st_mode));

    // The container of a megabyte does not fit under a limit of 100 bytes per file.
    const Outcome limited = Hzl({QStringLiteral("pack"), input, existing}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_EQ(ReadAll(existing), "the previous container");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "a temporary file was left behind";
#endif
}

#ifndef _WIN32 // a pipe at a path is POSIX only
TEST(HzlTool, AContainerIsRefusedByItsHeaderBeforeTheRestIsRead)
{
    // A pipe that is never closed: its end never comes, so only a tool that stops after the header
    // ends at all.
    QTemporaryDir folder;
    const QString pipePath = folder.filePath(QStringLiteral("KestroCmd"));
    const NamedPipe pipe(pipePath);
    ASSERT_TRUE(pipe.Created());
    const int writer = ::open(QFile::encodeName(pipePath).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "PK\x03\x04\0\0\0\x10", 8), 8);

    const Outcome run = Hzl({QStringLiteral("unpack"), pipePath, folder.filePath(QStringLiteral("out"))});
    ::close(writer);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("imzas")) << run.err.toStdString();
}

// The tool with its standard input fed by a shell command through a pipe, and, where that works,
// under a limit on its memory, so that a tool that reads without end fails rather than take the
// machine's memory.
Outcome HzlFedBy(const QString& feed, const QStringList& arguments)
{
    QProcess source;
    QProcess tool;
    source.setStandardOutputProcess(&tool);
#ifndef UNDER_ADDRESS_SANITIZER // which reserves far more address space than that
    tool.setChildProcessModifier([] {
        const rlimit limit{rlim_t{2} << 30, rlim_t{2} << 30};
        setrlimit(RLIMIT_AS, &limit);
    });
#endif
    source.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), feed});
    tool.start(QStringLiteral(HZL_EXE), arguments);
    const bool ended = tool.waitForFinished(30000);
    if (!ended) {
        ADD_FAILURE() << "hzl did not end";
        tool.kill();
        tool.waitForFinished();
    }
    source.kill();
    source.waitForFinished();
    if (!ended)
        return {-1, {}, {}};
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

TEST(HzlTool, InputWithoutEndIsReadOnlyUpToABound)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out"));
    const QString standardInput = QStringLiteral("/dev/stdin");

    // Text without end is refused after 256 MB, and nothing is written.
    const Outcome pack =
        HzlFedBy(QStringLiteral("exec cat /dev/zero"), {QStringLiteral("pack"), standardInput, output});
    EXPECT_EQ(pack.exitCode, 1);
    EXPECT_TRUE(pack.err.contains("hzl en çok 256 MB okur")) << pack.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));

    // A container announcing 16 bytes takes from the endless rest only what 16 bytes can need.
    const Outcome sixteen = HzlFedBy(QStringLiteral("printf '!HZL\\020\\000\\000\\000'; exec cat /dev/zero"),
                                     {QStringLiteral("unpack"), standardInput, QStringLiteral("-")});
    EXPECT_EQ(sixteen.exitCode, 0) << sixteen.err.toStdString();
    std::vector<std::uint8_t> container{'!', 'H', 'Z', 'L', 16, 0, 0, 0};
    container.resize(container.size() + 1000);
    const std::vector<std::uint8_t> expected = hzl::Unpack(container);
    EXPECT_EQ(sixteen.out, QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())));

    // One announcing the longest text is refused once 256 MB of it have come.
    const Outcome longest = HzlFedBy(QStringLiteral("printf '!HZL\\377\\377\\377\\377'; exec cat /dev/zero"),
                                     {QStringLiteral("unpack"), standardInput, output});
    EXPECT_EQ(longest.exitCode, 1);
    EXPECT_TRUE(longest.err.contains("hzl en çok 256 MB okur")) << longest.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}
#endif

} // namespace
