/*
 * Keeps the scripted-answer state in one static Script. SetScripted resets the queue and the
 * record, and Push appends to the queue. Take, called by each box, records the box and hands out
 * the front answer only when that answer's question matches the box's name.
 */
#include "app/NextAnswers.h"

#include <deque>
#include <utility>

namespace next_answers {

namespace {

struct ScriptedAnswer {
    QString question;
    Answer answer;
};

struct Script {
    bool scripted = false;
    std::deque<ScriptedAnswer> answers;
    QList<AskedDialog> asked;
    MismatchReport mismatch;
};

Script& State()
{
    static Script script;
    return script;
}

} // namespace

void SetScripted(bool scripted)
{
    Script& script = State();
    script.scripted = scripted;
    script.answers.clear();
    script.asked.clear();
}

void Push(const QString& question, Answer answer)
{
    State().answers.push_back({question, answer});
}

void OnMismatch(MismatchReport report)
{
    State().mismatch = std::move(report);
}

QList<AskedDialog>& Asked()
{
    return State().asked;
}

QList<QString> Unused()
{
    QList<QString> questions;
    for (const ScriptedAnswer& answer : State().answers)
        questions.append(answer.question);
    return questions;
}

std::optional<Answer> Take(const AskedDialog& asked)
{
    Script& script = State();
    if (!script.scripted)
        return std::nullopt;
    // Recorded before any answer check, so closed and mismatched boxes also appear in Asked.
    script.asked.append(asked);
    if (script.answers.empty())
        return Answer::Closed;
    const ScriptedAnswer next = script.answers.front();
    // A mismatched answer stays at the front, so every later box also closes until the question it
    // was queued for is asked.
    if (next.question != asked.name) {
        if (script.mismatch)
            script.mismatch(next.question, asked.name);
        return Answer::Closed;
    }
    script.answers.pop_front();
    return next.answer;
}

} // namespace next_answers
