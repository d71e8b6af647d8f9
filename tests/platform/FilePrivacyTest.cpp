/*
 * Checks ReadableByOthers against file permissions: read permission for the group or for everyone
 * makes a file readable by others, while write permission alone does not.
 */
#include "platform/file_privacy.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FilePrivacy, OthersMayReadWhenGroupOrEveryoneHasReadPermission)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("cevap.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QFile::Permissions permissions;
        bool readable;
    } cases[] = {
        {QFile::ReadOwner | QFile::WriteOwner, false},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, true},
        {QFile::ReadOwner | QFile::ReadOther, true},
        {QFile::ReadOwner | QFile::WriteGroup | QFile::WriteOther, false},
    };
    // Each case resets the same file's permissions, so the cases do not depend on one another.
    for (const auto& [permissions, readable] : cases) {
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
        EXPECT_EQ(platform::ReadableByOthers(path.toStdString()), readable) << int(permissions);
    }
    // A file that does not exist counts as not readable.
    EXPECT_FALSE(platform::ReadableByOthers(folder.filePath("yok.ini").toStdString()));
}

} // namespace
