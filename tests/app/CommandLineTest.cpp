// What the command line asks for before start-up: the version, the usage, or a run.
#include "app/CommandLine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Only the first argument decides, matched exactly and case-sensitively; an unknown one is the
// wizard. Only --answers and --record-answers read further arguments, and a wrong count or
// spelling there gives the usage with exit code 2.
TEST(CommandLine, TheFirstArgumentDecidesAndOnlyTheAnswerFileCommandsReadOn)
{
    using Kind = Command::Kind;
    enum class Text { None, Version, Usage, WrongUse };
    const struct {
        std::vector<std::string> arguments;
        Kind kind;
        Text text;
    } cases[] = {
        {{}, Kind::Wizard, Text::None},
        {{"1"}, Kind::Wizard, Text::None}, // skips the login, checked by start-up
        {{"--version"}, Kind::ShowText, Text::Version},
        {{"--version", "1"}, Kind::ShowText, Text::Version},
        {{"--help"}, Kind::ShowText, Text::Usage},
        {{"-h"}, Kind::ShowText, Text::Usage},
        {{"/?"}, Kind::ShowText, Text::Usage},
        {{"1", "--help"}, Kind::Wizard, Text::None},
        {{"1", "--version"}, Kind::Wizard, Text::None},
        {{"1", "--answers", "a.ini"}, Kind::Wizard, Text::None},
        {{"--VERSION"}, Kind::Wizard, Text::None},
        {{" --help"}, Kind::Wizard, Text::None},
        {{"-v"}, Kind::Wizard, Text::None},
        {{"--answers", "a.ini"}, Kind::RunAnswers, Text::None},
        {{"--answers", "a.ini", "--check"}, Kind::CheckAnswers, Text::None},
        {{"--record-answers", "a.ini"}, Kind::RecordAnswers, Text::None},
        {{"--answers"}, Kind::ShowText, Text::WrongUse},
        {{"--answers", ""}, Kind::ShowText, Text::WrongUse},
        {{"--answers", "a.ini", "--Check"}, Kind::ShowText, Text::WrongUse},
        {{"--answers", "a.ini", "--check", "x"}, Kind::ShowText, Text::WrongUse},
        {{"--record-answers"}, Kind::ShowText, Text::WrongUse},
        {{"--record-answers", "a.ini", "--check"}, Kind::ShowText, Text::WrongUse},
        {{"--check", "a.ini"}, Kind::Wizard, Text::None},
    };
    // The arguments are joined in brackets, such as "[--answers] [a.ini] ", so a failed
    // expectation shows which case it came from.
    for (const auto& testCase : cases) {
        std::string trace;
        for (const std::string& argument : testCase.arguments)
            trace += "[" + argument + "] ";
        SCOPED_TRACE(trace);
        const Command command = ParseCommandLine(testCase.arguments);
        EXPECT_EQ(command.kind, testCase.kind);
        switch (testCase.text) {
        case Text::None:
            // The wizard and the answer-file commands carry no text to show.
            EXPECT_EQ(command.text, "");
            break;
        case Text::Version:
            EXPECT_EQ(command.text, VersionText());
            EXPECT_EQ(command.exitCode, 0);
            break;
        case Text::Usage:
            EXPECT_EQ(command.text, UsageText());
            EXPECT_EQ(command.exitCode, 0);
            break;
        case Text::WrongUse:
            // What was wrong, then the usage; the exit code of a bad answer file.
            EXPECT_EQ(command.text.rfind("Ravendo2: ", 0), 0u) << command.text;
            EXPECT_NE(command.text.find(UsageText()), std::string::npos);
            EXPECT_EQ(command.exitCode, 2);
            break;
        }
    }
}

TEST(CommandLine, VersionIsTheProjectVersionAlsoInTheReadmeAndUsageNamesEveryArgument)
{
    // The version text must carry the build's project version, and the README must mention it in
    // both forms listed below.
    EXPECT_EQ(VersionText(), "Ravendo2 " RAVENDO_TEST_PROJECT_VERSION "\n");
    std::ifstream readme(RAVENDO_SOURCE_DIR "/README.md");
    const std::string text{std::istreambuf_iterator<char>(readme), std::istreambuf_iterator<char>()};
    for (const char* mention :
         {"Version " RAVENDO_TEST_PROJECT_VERSION ".", "\"Ravendo2 " RAVENDO_TEST_PROJECT_VERSION "\""})
        EXPECT_NE(text.find(mention), std::string::npos) << "README.md should say " << mention;

    const std::string usage = UsageText();
    // "  1 " with its spaces checks that the usage lists the bare login-skipping argument, not
    // just any 1 in the text.
    for (const char* argument : {"Ravendo2", "  1 ", "--version", "--help", "--answers", "--check", "--record-answers"})
        EXPECT_NE(usage.find(argument), std::string::npos) << argument;
    // The usage must end with a newline, like the version text.
    EXPECT_EQ(usage.back(), '\n');
}

} // namespace
