/*
 * Tests platform::SettingsStore, platform::ReadStoredValue and the connection-settings functions
 * built on them, WriteConnectionValues and PeekConnectionSettings. Each test runs inside a
 * TestEnvironment that supplies its own config home, root and settings file path. Opening a store
 * is expected to create the settings folder with mode 0700 and an empty file with mode 0600, and
 * written values must survive a reopen. Anything other than a regular file or real folder at these
 * places is reported as std::runtime_error with a fixed message naming the path, and is never read
 * or written through. Saving the five connection values is checked to be all or nothing.
 */
#include "app/ConnectionSettingsStore.h"
#include "platform/settings_store.h"
#include "support/OddFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Passed unchanged to every store call; the tests find the resulting file only through
// TestEnvironment::SettingsFile().
const std::string Key = "Software\\Lorvane\\AppEventsControlValues";

// Permission bits after following links; a failed stat leaves info zeroed, so a missing path gives
// 0.
unsigned ModeOf(const QString& path)
{
    struct stat info {};
    stat(path.toLocal8Bit().constData(), &info);
    return info.st_mode & 0777;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Truncates, writes every byte and sets the permissions, returning false if any step fails, so a
// case's preparation can be checked in one call.
bool WriteFile(const QString& path, const QByteArray& contents, QFile::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size() &&
           file.setPermissions(permissions);
}

// Ordered name and value pairs in the form WriteConnectionValues takes; the NUL case replaces the
// last value, that of Pass_Name.
const QList<QPair<QString, QString>> FiveValues = {
    {"Tur", "0"}, {"AnaMak", "SUNUCU"}, {"Data_Name", "Lorvane"}, {"User_Name", "sa"}, {"Pass_Name", "gizli şifre"}};

// The same five pairs in the map form returned by TestEnvironment::StoredSettings, for direct
// comparison.
const QMap<QString, QString> FiveStored = {
    {"Tur", "0"}, {"AnaMak", "SUNUCU"}, {"Data_Name", "Lorvane"}, {"User_Name", "sa"}, {"Pass_Name", "gizli şifre"}};

// Mode 0644: files that others can read, which a save must not leave in place.
constexpr QFile::Permissions ReadableByAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

TEST(SettingsStore, OpeningCreatesAnEmptyOwnerOnlyKey)
{
    TestEnvironment env;
    // No settings file exists at first, so the one checked below can only come from opening the
    // store.
    ASSERT_FALSE(QFileInfo::exists(env.SettingsFile()));
    {
        platform::SettingsStore store(Key);
        // A value that was never stored reads as an empty string.
        EXPECT_EQ(store.Read("DataPath", "Tur"), "");
    }
    const QFileInfo file(env.SettingsFile());
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(ModeOf(file.filePath()), 0600u);
    // absolutePath is the folder holding the file, which must be owner-only as well.
    EXPECT_EQ(ModeOf(file.absolutePath()), 0700u);
}

TEST(SettingsStore, ValuesRoundTripAcrossOpeningsWithTurkishText)
{
    TestEnvironment env;
    {
        platform::SettingsStore store(Key);
        // Holds characters an INI file treats specially (semicolon, brackets, equals sign, quotes)
        // plus Turkish capitals; all must come back unchanged.
        store.Write("DataPath", "AnaMak", "ECZANE-İŞLEM ; [x] = \"y\"");
        // Leading and trailing spaces must be kept.
        store.Write("DataPath", "Pass_Name", " şifre ");
    }
    platform::SettingsStore store(Key);
    EXPECT_EQ(store.Read("DataPath", "AnaMak"), "ECZANE-İŞLEM ; [x] = \"y\"");
    EXPECT_EQ(store.Read("DataPath", "Pass_Name"), " şifre ");
    EXPECT_EQ(store.Read("DataPath", "Data_Name"), "");
    // The same name in another group is a different value and was never written.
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
    // The constructor itself throws, so no store is ever made over an unusable folder.
    EXPECT_THROW(platform::SettingsStore store(Key), std::runtime_error);
    QFile::remove(env.ConfigHome() + "/Lorvane");

    platform::SettingsStore store(Key);
    // The file is replaced by a folder after opening: the write cannot be saved.
    QFile::remove(env.SettingsFile());
    // The settings file path becomes a folder after the store was opened, so the failure can only
    // show up when Write saves.
    QDir().mkpath(env.SettingsFile());
    EXPECT_THROW(store.Write("DataPath", "Tur", "1"), std::runtime_error);
}

// A pipe, or a folder, where the settings file belongs is named and never read: reading a pipe would
// wait for a writer for ever.
TEST(SettingsStore, AnythingButARegularFileIsRefusedBeforeItIsRead)
{
    enum class Place { Pipe, LinkToPipe, Folder };
    const std::pair<const char*, Place> cases[] = {
        {"a pipe", Place::Pipe}, {"a symlink to a pipe", Place::LinkToPipe}, {"a folder", Place::Folder}};
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        TestEnvironment env;
        const QString file = env.SettingsFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        const QString elsewhere = env.Root() + "/pipe";
        // The pipe sits at the settings path only in the pipe case; otherwise it is placed
        // elsewhere, so one final check covers all three cases.
        const NamedPipe pipe(place == Place::Pipe ? file : elsewhere);
        ASSERT_TRUE(pipe.Created());
        if (place == Place::LinkToPipe) {
            ASSERT_TRUE(QFile::link(elsewhere, file));
        } else if (place == Place::Folder) {
            ASSERT_TRUE(QDir().mkdir(file));
        }
        try {
            const platform::SettingsStore store(Key);
            store.Read("DataPath", "Tur");
            // Reached only if neither opening nor reading threw.
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            // The message must name the settings path itself, even when it is a link to the pipe.
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      "Ayar dosyası kullanılamıyor: " + file + " (normal bir dosya değil)");
        }
        // The pipe must not have been opened for reading in a way that blocked.
        EXPECT_FALSE(pipe.ReaderWasStuck());
    }
}

// Whatever stood there before, saving stores all five values into a regular file that only its owner
// can read, in a folder that only its owner can open.
TEST(ConnectionSettingsStore, SavingLeavesAllFiveValuesInAPrivateRegularFile)
{
    const struct {
        const char* what;
        std::function<bool(const TestEnvironment&)> prepare;
    } cases[] = {
        {"nothing",
         [](const TestEnvironment&) {
             return true;
         }},
        {"a line that cannot be parsed, readable by all",
         [](const TestEnvironment& env) {
             // The third line is a section header without its closing bracket; the save must still
             // succeed and keep the earlier x=1.
             return QDir().mkpath(QFileInfo(env.SettingsFile()).path()) &&
                    WriteFile(env.SettingsFile(), "[Diger]\nx=1\n[DataPath\nTur=1\n", ReadableByAll);
         }},
        {"a symlink to a file readable by all",
         [](const TestEnvironment& env) {
             // The settings file is a link to a readable file: the save must leave a private
             // regular file in its place and the target untouched.
             return QDir().mkpath(QFileInfo(env.SettingsFile()).path()) &&
                    WriteFile(env.Root() + "/target.ini", "[Diger]\nx=1\n", ReadableByAll) &&
                    QFile::link(env.Root() + "/target.ini", env.SettingsFile());
         }},
        {"a folder open to all",
         [](const TestEnvironment& env) {
             const QString folder = QFileInfo(env.SettingsFile()).path();
             // A settings folder open to all (0777) must end up as 0700 after the save.
             return QDir().mkpath(folder) && chmod(folder.toLocal8Bit().constData(), 0777) == 0;
         }},
    };
    for (const auto& [what, prepare] : cases) {
        TestEnvironment env;
        ASSERT_TRUE(prepare(env)) << what;
        EXPECT_NO_THROW(WriteConnectionValues(FiveValues)) << what;
        EXPECT_EQ(env.StoredSettings(), FiveStored) << what;
        const QFileInfo file(env.SettingsFile());
        // isFile follows links, so the isSymLink check is what rules out a link left in place.
        EXPECT_TRUE(file.isFile() && !file.isSymLink()) << what;
        EXPECT_EQ(ModeOf(file.filePath()), 0600u) << what;
        EXPECT_EQ(ModeOf(file.path()), 0700u) << what;
        // Only the symlink case creates target.ini, and its contents must be as written.
        if (QFileInfo::exists(env.Root() + "/target.ini")) {
            EXPECT_EQ(Contents(env.Root() + "/target.ini"), "[Diger]\nx=1\n") << what;
        }
        if (QString(what).startsWith("a line")) {
            EXPECT_TRUE(Contents(env.SettingsFile()).contains("x=1")) << what;
        }
    }
}

// A failed save says why in Turkish and leaves the store as it was: all five values or none.
TEST(ConnectionSettingsStore, FailedSavingStoresNothingAndSaysWhy)
{
    const auto folderOf = [](const TestEnvironment& env) {
        return QFileInfo(env.SettingsFile()).path();
    };
    // Removes the folder at path and puts an empty, readable file of the same name in its place.
    const auto replaceByFile = [](const QString& path) {
        return QDir(path).removeRecursively() && WriteFile(path, "", ReadableByAll);
    };
    const struct {
        const char* what;
        std::function<bool(const TestEnvironment&)> prepare;
        std::function<QString(const TestEnvironment&)> message;
    } cases[] = {
        {"a value with a NUL", [](const TestEnvironment&) { return true; },
         [](const TestEnvironment&) {
             return QString("Pass_Name değeri kaydedilemez: NUL (0) karakteri içeriyor.");
         }},
        {"a file where the config folder belongs",
         [&](const TestEnvironment& env) { return replaceByFile(env.ConfigHome()); },
         [&](const TestEnvironment& env) {
             // The message names the settings folder below the blocked config home, not the
             // blocked path itself.
             return "Ayar klasörü oluşturulamadı: " + folderOf(env) + " (yolda klasör olmayan bir öğe var)";
         }},
        {"a file where the settings folder belongs",
         [&](const TestEnvironment& env) { return replaceByFile(folderOf(env)); },
         [&](const TestEnvironment& env) {
             return "Ayar klasörü kullanılamıyor: " + folderOf(env) + " (bir klasör değil)";
         }},
        {"a settings folder that is a symlink",
         [&](const TestEnvironment& env) {
             // The real settings folder moves to baska and a link takes its place, so the old
             // settings file now lives in baska.
             return QDir().rename(folderOf(env), env.Root() + "/baska") &&
                    QFile::link(env.Root() + "/baska", folderOf(env));
         },
         [&](const TestEnvironment& env) {
             return "Ayar klasörü kullanılamıyor: " + folderOf(env) + " (bir klasör değil)";
         }},
        {"a folder where the settings file belongs",
         [](const TestEnvironment& env) {
             return QFile::remove(env.SettingsFile()) && QDir().mkdir(env.SettingsFile());
         },
         [](const TestEnvironment& env) {
             return "Ayar dosyası kullanılamıyor: " + env.SettingsFile() + " (normal bir dosya değil)";
         }},
    };
    for (const auto& [what, prepare, message] : cases) {
        TestEnvironment env;
        // Every case starts from two stored values, so a partial save would show as a changed Tur
        // or a new Data_Name.
        env.StoreSettings({{"Tur", "1"}, {"AnaMak", "ESKI"}});
        ASSERT_TRUE(prepare(env)) << what;

        QList<QPair<QString, QString>> values = FiveValues;
        // Only the NUL case changes the last value, Pass_Name, to a, NUL, b.
        if (QString(what).contains("NUL"))
            values.last().second = QString("a") + QChar(0) + "b";
        try {
            WriteConnectionValues(values);
            ADD_FAILURE() << what << ": saved";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()).toStdString(), message(env).toStdString()) << what;
        }
        // Tur may vanish when its storage was replaced, but if present it must still hold 1.
        EXPECT_FALSE(env.StoredSettings().contains("Tur") && env.StoredSettings().value("Tur") != "1") << what;
        EXPECT_FALSE(env.StoredSettings().contains("Data_Name")) << what;
        // Contents returns a placeholder for a missing file, so this passes trivially except in
        // the symlink case, where the moved file must not hold the new values.
        EXPECT_FALSE(Contents(env.Root() + "/baska/AppEventsControlValues.ini").contains("Data_Name")) << what;
    }
}

// A look that must change nothing: no key is created, and what is stored is read as it is.
TEST(SettingsStore, ReadingAStoredValueCreatesNothing)
{
    TestEnvironment env;
    // With nothing stored the read returns empty and must not even create the settings folder.
    EXPECT_EQ(platform::ReadStoredValue(Key, "DataPath", "Tur"), "");
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(env.SettingsFile()).path()));
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", "ECZANE"}});
    EXPECT_EQ(platform::ReadStoredValue(Key, "DataPath", "AnaMak"), "ECZANE");
    EXPECT_EQ(platform::ReadStoredValue(Key, "DataPath", "Pass_Name"), "");
    // Peeking reads the stored server value and fills in defaults for values never stored, as the
    // password shows.
    const ConnectionSettings peeked = PeekConnectionSettings();
    EXPECT_EQ(peeked.server, "ECZANE");
    EXPECT_EQ(peeked.password, "4913"); // the defaults filled in
}

} // namespace
