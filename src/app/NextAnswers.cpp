#include "app/NextAnswers.h"

#include <deque>

namespace next_answers {

namespace {

struct Script {
    bool scripted = false;
    std::deque<quint8> answers;
    QList<AskedDialog> asked;
};

Script& State()
{
    static Script script;
    return script;
}

} // namespace

void SetScripted(bool scripted)
{
    State() = Script{scripted, {}, {}};
}

void Push(quint8 answer)
{
    State().answers.push_back(answer);
}

QList<AskedDialog>& Asked()
{
    return State().asked;
}

std::optional<quint8> Take(const AskedDialog& asked)
{
    Script& script = State();
    if (!script.scripted)
        return std::nullopt;
    script.asked.append(asked);
    if (script.answers.empty())
        return quint8(0);
    const quint8 answer = script.answers.front();
    script.answers.pop_front();
    return answer;
}

} // namespace next_answers
