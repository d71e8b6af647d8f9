// What the command line asks for before start-up: the version, the usage, or a run.
#include "app/CommandLine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

TEST(CommandLine, OnlyTheFirstArgumentAsksForVersionOrUsage)
{
    enum class Reply { Run, Version, Usage };
    const struct {
        std::vector<std::string> arguments;
        Reply reply;
    } cases[] = {
        {{}, Reply::Run},
        {{"1"}, Reply::Run}, // skips the login, checked by start-up
        {{"--version"}, Reply::Version},
        {{"--version", "1"}, Reply::Version},
        {{"--help"}, Reply::Usage},
        {{"-h"}, Reply::Usage},
        {{"/?"}, Reply::Usage},
        {{"1", "--help"}, Reply::Run},
        {{"1", "--version"}, Reply::Run},
        {{"--VERSION"}, Reply::Run},
        {{" --help"}, Reply::Run},
        {{"-v"}, Reply::Run},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.empty() ? "(none)" : testCase.arguments.front());
        const std::optional<std::string> reply = CommandLineReply(testCase.arguments);
        switch (testCase.reply) {
        case Reply::Run:
            EXPECT_FALSE(reply.has_value());
            break;
        case Reply::Version:
            EXPECT_EQ(reply, VersionText());
            break;
        case Reply::Usage:
            EXPECT_EQ(reply, UsageText());
            break;
        }
    }
}

TEST(CommandLine, VersionIsTheProjectVersionAlsoInTheReadmeAndUsageNamesEveryArgument)
{
    EXPECT_EQ(VersionText(), "Ravendo2 " RAVENDO_TEST_PROJECT_VERSION "\n");
    std::ifstream readme(RAVENDO_SOURCE_DIR "/README.md");
    const std::string text{std::istreambuf_iterator<char>(readme), std::istreambuf_iterator<char>()};
    for (const char* mention :
         {"Version " RAVENDO_TEST_PROJECT_VERSION ".", "\"Ravendo2 " RAVENDO_TEST_PROJECT_VERSION "\""})
        EXPECT_NE(text.find(mention), std::string::npos) << "README.md should say " << mention;

    const std::string usage = UsageText();
    for (const char* argument : {"Ravendo2", "  1 ", "--version", "--help"})
        EXPECT_NE(usage.find(argument), std::string::npos) << argument;
    EXPECT_EQ(usage.back(), '\n');
}

} // namespace
