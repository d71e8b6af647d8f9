// The hzl tool: packs a file into a command-file container and unpacks one.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

Outcome Hzl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(HZL_EXE), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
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

} // namespace
