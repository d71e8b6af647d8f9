#include "platform/regular_file.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(whole.size, 13u);

    const platform::FileStart start = Read(5);
    EXPECT_EQ(start.bytes, "Tamam");
    EXPECT_EQ(start.size, 13u);

    Write(path, "");
    EXPECT_EQ(Read().status, FileStartStatus::Read);
    EXPECT_EQ(Read().bytes, "");

    const QString target = dir.filePath(QStringLiteral("target"));
    Write(target, "through a link");
    QFile::remove(path);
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
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
         }},
        {"a link to a folder",
         [&] {
             ASSERT_TRUE(QFile::link(dir.path(), path));
         }},
    };
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        place();
        EXPECT_EQ(Read().status, FileStartStatus::NotRegular);
        QFile::remove(path);
        QDir(dir.path()).rmdir(QStringLiteral("KestroOk"));
    }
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
    EXPECT_EQ(platform::ReadFileStart((file + QStringLiteral("/KestroOk")).toStdString(), 10).status,
              FileStartStatus::Missing);
}

} // namespace
