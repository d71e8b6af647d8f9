/*
 * Checks that the connector folder follows LORVANE_HOME when it is set and otherwise falls back to
 * a Lorvane folder in the home folder, and that the computer name is non-empty with no null
 * character.
 */
#include "platform/computer_name.h"
#include "platform/connector_folder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(ConnectorFolder, ComesFromLorvaneHomeElseTheHomeFolder)
{
    const QByteArray saved = qgetenv("LORVANE_HOME");
    qputenv("LORVANE_HOME", "/srv/pharmacy/Lorvane");
    EXPECT_EQ(platform::ConnectorFolder(), "/srv/pharmacy/Lorvane");
    qunsetenv("LORVANE_HOME");
    EXPECT_EQ(platform::ConnectorFolder(), (QDir::homePath() + "/Lorvane").toStdString());
    // The variable is restored only if it was set before the test.
    if (!saved.isNull())
        qputenv("LORVANE_HOME", saved);
}

TEST(ComputerName, IsTheNonEmptyHostName)
{
    const std::string name = platform::ComputerName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), std::string::npos);
}

} // namespace
