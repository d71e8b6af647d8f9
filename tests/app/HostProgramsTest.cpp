/*
 * Copies a test program into the connector folder and asks OpenHostProgram to start it and one
 * program that is absent. The copy's start is seen by polling started.log until it has content. A
 * single name line in that file shows one start without arguments and no trouble from the absent
 * one.
 */
#include "app/HostPrograms.h"

#include "support/TestEnvironment.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(OpenHostProgram, StartsTheProgramOfTheConnectorFolderAndIgnoresAMissingOne)
{
    TestEnvironment env;
    const QString program = QDir(env.ConnectorFolder()).filePath(QStringLiteral("Holvar.exe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(HOST_PROGRAM_EXE), program));
    const QString log = QDir(env.ConnectorFolder()).filePath(QStringLiteral("started.log"));

    OpenHostProgram(QStringLiteral("Holvar.exe"));
    OpenHostProgram(QStringLiteral("Brenvo.exe")); // not installed

    const auto started = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(WaitUntil([&] { return !started().isEmpty(); }));
    EXPECT_EQ(started(), "Holvar.exe\n"); // started once, without arguments
}

} // namespace
