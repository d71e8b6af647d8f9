#include "register/Connector.h"

#include "support/HelperProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartConnectorForPairing, PassesTheSingleArgument2AndSetsNoWorkingFolder)
{
    QTemporaryDir dir;
    const QString connector = PlaceHelperProgram(dir.filePath(QStringLiteral("Lorvane")), "KestroCon.exe");
    const QString recordPath = dir.filePath(QStringLiteral("record.txt"));
    qputenv("PROCESS_HELPER_RECORD", recordPath.toUtf8());
    ASSERT_NE(QDir::currentPath(), QFileInfo(connector).path());

    EXPECT_TRUE(StartConnectorForPairing(connector));

    const std::optional<HelperRecord> record = WaitForHelperRecord(recordPath);
    ASSERT_TRUE(record);
    KillHelperProgram(record->processId);
    EXPECT_EQ(record->arguments, (QStringList{connector, "2"}));
    EXPECT_EQ(record->currentFolder, QDir::currentPath()); // the wizard's, not the connector folder

    EXPECT_FALSE(StartConnectorForPairing(dir.filePath(QStringLiteral("missing/KestroCon.exe"))));
}

TEST(ReadAnswerLines, SplitsCodePage1254TextAtEveryKindOfLineBreak)
{
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {""}},
        {"\r\n", {""}},
        {"Tamam", {"Tamam"}},
        {"Tamam\r\n", {"Tamam"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\r\nb\r\r", {"a", "", "b", ""}},
        {"\r\nikinci", {"", "ikinci"}},
        {"E\xFEle\xFEme ba\xFE"
         "ar\xFDs\xFDz\r\n",
         {QStringLiteral("Eşleşme başarısız")}},
        {"Departman al\xFDnamad\xFD", {QStringLiteral("Departman alınamadı")}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KestroOk"));
    for (const auto& [bytes, lines] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(ReadAnswerLines(path), lines) << bytes.toStdString();
    }
}

TEST(ReadAnswerLines, AnUnreadableFileIsAnError)
{
    QTemporaryDir dir;
    EXPECT_THROW(ReadAnswerLines(dir.filePath(QStringLiteral("KestroOk"))), std::runtime_error);
    QDir(dir.path()).mkdir(QStringLiteral("KestroOk")); // exists, but cannot be read
    EXPECT_THROW(ReadAnswerLines(dir.filePath(QStringLiteral("KestroOk"))), std::runtime_error);
}

} // namespace
