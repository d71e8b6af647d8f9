// The queue of next answers through which tests answer the program's boxes: each answer names the
// question it is for, and a test that scripts one question and meets another fails with both names.
#include "app/NextAnswers.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

AskedDialog Asked(const char* name)
{
    return {DialogBox::Message, name, "Başlık", "satır", "", MessageKind::Question};
}

TEST(NextAnswers, BoxesAreShownWhileNothingIsScriptedAndClosedWhenNoAnswerIsQueued)
{
    next_answers::SetScripted(false);
    EXPECT_EQ(next_answers::Take(Asked("confirmRegister")), std::nullopt);

    ScriptedDialogs dialogs;
    dialogs.AnswerNext("confirmRegister", Answer::No);
    EXPECT_EQ(next_answers::Take(Asked("confirmRegister")), Answer::No);
    EXPECT_EQ(next_answers::Take(Asked("confirmRegister")), Answer::Closed);
    EXPECT_EQ(dialogs.Names(), (QStringList{"confirmRegister", "confirmRegister"}));
}

TEST(NextAnswers, AnAnswerMetByAnotherQuestionFailsTheTestWithBothNames)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.AnswerNext("confirmRegister", Answer::Yes);
            EXPECT_EQ(next_answers::Take(Asked("confirmIpAddress")), Answer::Closed); // not taken ...
            EXPECT_EQ(next_answers::Take(Asked("confirmRegister")), Answer::Yes);     // ... but kept for its own
        },
        "the answer scripted for \"confirmRegister\" met \"confirmIpAddress\"");
}

TEST(NextAnswers, AnAnswerNeverAskedForFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.AnswerNext("deleteRegister", Answer::Yes);
        },
        "answers scripted for questions never asked: deleteRegister");
}

} // namespace
