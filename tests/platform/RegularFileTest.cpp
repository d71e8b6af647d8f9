/*
 * Tests platform::ReadFileStart and platform::AppendToRegularFile, both of which must act only on
 * regular files. Each fixture owns a fresh temporary folder and a path inside it, with helpers
 * that write, read back or stat files there. Cases place folders, symbolic links, hard links,
 * devices and named pipes at that path and expect a NotRegular status. NamedPipe then reports
 * whether a reader or writer was left stuck. Successful cases check the bytes read, the whole size
 * reported, the header written on creation and the permission bits.
 */
#include "platform/regular_file.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::AppendStatus;
using platform::FileStartStatus;

class ReadFileStartTest : public testing::Test {
protected:
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KestroOk"));

    void Write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Reads at most maxBytes from the start of path; the default of 100 exceeds every content
    // written here, so whole files come back.
    platform::FileStart Read(std::size_t maxBytes = 100) const
    {
        return platform::ReadFileStart(path.toStdString(), maxBytes);
    }
};

TEST_F(ReadFileStartTest, ReadsTheStartOfARegularFileAndTellsItsWholeSize)
{
    Write(path, "Tamam\r\nAV01\r\n");
    const platform::FileStart whole = Read();
    EXPECT_EQ(whole.status, FileStartStatus::Read);
    EXPECT_EQ(whole.bytes, "Tamam\r\nAV01\r\n");
    // 13 counts both CR LF pairs: 5 + 2 + 4 + 2.
    EXPECT_EQ(whole.size, 13u);

    // Asking for 5 of the 13 bytes returns only the first five, while size still reports the whole
    // file.
    const platform::FileStart start = Read(5);
    EXPECT_EQ(start.bytes, "Tamam");
    EXPECT_EQ(start.size, 13u);

    // An empty regular file is a successful read with no bytes, not Missing.
    Write(path, "");
    EXPECT_EQ(Read().status, FileStartStatus::Read);
    EXPECT_EQ(Read().bytes, "");

    const QString target = dir.filePath(QStringLiteral("target"));
    Write(target, "through a link");
    QFile::remove(path);
    // For reading, a symlink to a regular file is followed, unlike for appending below.
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_EQ(Read().bytes, "through a link");
}

TEST_F(ReadFileStartTest, NothingButARegularFileIsOpenedOrRead)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder",
         [&] {
             ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KestroOk")));
         }},
        {"a link to an endless device",
         [&] {
             // The link itself resolves, but its target is a character device, so it must still be
             // refused.
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
         }},
        {"a link to a folder",
         [&] {
             ASSERT_TRUE(QFile::link(dir.path(), path));
         }},
    };
    // Each case creates its entry, checks it, then removes whatever it made, file, link or folder,
    // so the next case starts from an empty path.
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        place();
        EXPECT_EQ(Read().status, FileStartStatus::NotRegular);
        QFile::remove(path);
        QDir(dir.path()).rmdir(QStringLiteral("KestroOk"));
    }
    // ReaderWasStuck must stay false, so ReadFileStart has to detect the pipe without blocking on
    // it.
    const NamedPipe pipe(path);
    ASSERT_TRUE(pipe.Created());
    EXPECT_EQ(Read().status, FileStartStatus::NotRegular);
    EXPECT_FALSE(pipe.ReaderWasStuck());
}

TEST_F(ReadFileStartTest, AMissingFileOrFolderIsMissing)
{
    EXPECT_EQ(Read().status, FileStartStatus::Missing);
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), path));
    EXPECT_EQ(Read().status, FileStartStatus::Missing);
    const QString file = dir.filePath(QStringLiteral("file"));
    Write(file, "x");
    // A path that continues below a regular file is also reported as Missing, not as a failure.
    EXPECT_EQ(platform::ReadFileStart((file + QStringLiteral("/KestroOk")).toStdString(), 10).status,
              FileStartStatus::Missing);
}

class AppendToRegularFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ravendo2-2024-05-06.log"));
    const QString target = dir.filePath(QStringLiteral("target"));

    platform::AppendResult Append(const std::string& bytes) const
    {
        // Every call passes the same header, which should appear only once, at the start of a new
        // or empty file.
        return platform::AppendToRegularFile(path.toStdString(), "[header]", bytes);
    }
    static QByteArray Contents(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static mode_t Mode(const QString& file)
    {
        struct stat state {};
        // Returns only the permission bits, or 0 when stat fails, so a missing file never matches
        // an expected mode.
        return ::stat(QFile::encodeName(file).constData(), &state) == 0 ? state.st_mode & 0777 : 0;
    }
};

TEST_F(AppendToRegularFileTest, CreatesTheFileForItsOwnerAloneWithTheHeaderThenAppends)
{
    EXPECT_EQ(Append("one\n").status, AppendStatus::Appended);
    EXPECT_EQ(Append("two\n").status, AppendStatus::Appended);
    EXPECT_EQ(Contents(path), "[header]one\ntwo\n");
    // 0600: the new file is created for the owner alone.
    EXPECT_EQ(Mode(path), 0600u);

    // A file that is there already keeps its permissions; an empty one gets the header.
    Write(target, "");
    // This gives mode 0604; appending must leave it as it is, while the empty file still gets the
    // header.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_EQ(platform::AppendToRegularFile(target.toStdString(), "[header]", "one\n").status, AppendStatus::Appended);
    EXPECT_EQ(Contents(target), "[header]one\n");
    EXPECT_EQ(Mode(target), 0604u);
}

TEST_F(AppendToRegularFileTest, NeitherWritesThroughALinkNorFollowsIt)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a link to a file",
         [&] {
             ASSERT_TRUE(QFile::link(target, path));
         }},
        {"a link to nothing",
         [&] {
             ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), path));
         }},
        {"a second name of a file",
         [&] {
             // A hard link is a second name for the same regular file; it is refused too, so
             // target must stay unchanged.
             ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
         }},
        {"a link to a device",
         [&] {
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
         }},
        {"a folder",
         [&] {
             ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
         }},
    };
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        // Rewritten each round so that any write through the link would show up in its contents.
        Write(target, "export PATH\n");
        place();
        EXPECT_EQ(Append("one\n").status, AppendStatus::NotRegular);
        EXPECT_EQ(Contents(target), "export PATH\n");
        // A dangling link must not lead to its target being created.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
        // remove handles files and links, rmdir the folder case; either one succeeding clears the
        // path.
        ASSERT_TRUE(QFile::remove(path) || QDir(dir.path()).rmdir(QFileInfo(path).fileName()));
    }
}

TEST_F(AppendToRegularFileTest, APipeIsNeverWrittenAndNeverWaitedOn)
{
    const NamedPipe pipe(path);
    ASSERT_TRUE(pipe.Created());
    EXPECT_EQ(Append("one\n").status, AppendStatus::NotRegular);
    // A pipe with no reader must be neither written nor waited on.
    EXPECT_FALSE(pipe.WriterWasStuck());

    // With a reader at its other end, opening it would not wait: it is still not written.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Append("one\n").status, AppendStatus::NotRegular);
    char byte = 0;
    // No byte may arrive: read returns 0 or -1 when nothing was written.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

TEST_F(AppendToRegularFileTest, AFileThatCannotBeCreatedIsAFailureThatSaysWhy)
{
    const platform::AppendResult result =
        platform::AppendToRegularFile(dir.filePath(QStringLiteral("missing/file.log")).toStdString(), "", "one\n");
    EXPECT_EQ(result.status, AppendStatus::Failed);
    EXPECT_FALSE(result.error.empty());
}

} // namespace
