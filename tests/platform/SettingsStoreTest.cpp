#include "platform/settings_store.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

const std::string Key = "Software\\Lorvane\\AppEventsControlValues";

unsigned ModeOf(const QString& path)
{
    struct stat info {};
    stat(path.toLocal8Bit().constData(), &info);
    return info.st_mode & 0777;
}

TEST(SettingsStore, OpeningCreatesAnEmptyOwnerOnlyKey)
{
    TestEnvironment env;
    ASSERT_FALSE(QFileInfo::exists(env.SettingsFile()));
    {
        platform::SettingsStore store(Key);
        EXPECT_EQ(store.Read("DataPath", "Tur"), "");
    }
    const QFileInfo file(env.SettingsFile());
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(ModeOf(file.filePath()), 0600u);
    EXPECT_EQ(ModeOf(file.absolutePath()), 0700u);
}

TEST(SettingsStore, ValuesRoundTripAcrossOpeningsWithTurkishText)
{
    TestEnvironment env;
    {
        platform::SettingsStore store(Key);
        store.Write("DataPath", "AnaMak", "ECZANE-İŞLEM ; [x] = \"y\"");
        store.Write("DataPath", "Pass_Name", " şifre ");
    }
    platform::SettingsStore store(Key);
    EXPECT_EQ(store.Read("DataPath", "AnaMak"), "ECZANE-İŞLEM ; [x] = \"y\"");
    EXPECT_EQ(store.Read("DataPath", "Pass_Name"), " şifre ");
    EXPECT_EQ(store.Read("DataPath", "Data_Name"), "");
    EXPECT_EQ(store.Read("Other", "AnaMak"), "");
    EXPECT_EQ(ModeOf(env.SettingsFile()), 0600u);
}

TEST(SettingsStore, StoreThatCannotBeCreatedOrWrittenIsReportedAsAnError)
{
    TestEnvironment env;
    {
        // Where the settings folder should be there is a file.
        QFile blocker(env.ConfigHome() + "/Lorvane");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(platform::SettingsStore store(Key), std::runtime_error);
    QFile::remove(env.ConfigHome() + "/Lorvane");

    platform::SettingsStore store(Key);
    // The file is replaced by a folder after opening: the write cannot be saved.
    QFile::remove(env.SettingsFile());
    QDir().mkpath(env.SettingsFile());
    EXPECT_THROW(store.Write("DataPath", "Tur", "1"), std::runtime_error);
}

} // namespace
