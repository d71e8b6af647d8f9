#include "support/ScriptedDialogs.h"

void PrintTo(const ShownMessage& message, std::ostream* out)
{
    *out << '{' << message.title.toStdString() << " | " << message.line1.toStdString() << " | "
         << message.line2.toStdString() << " | kind " << message.kind << '}';
}

ScriptedDialogs::ScriptedDialogs()
{
    m_previousDialog = SetMessageDialogPresenter(
        [this](const QString& title, const QString& line1, const QString& line2, quint8 kind) -> quint8 {
            messages.append({title, line1, line2, kind});
            if (m_answers.empty())
                return defaultAnswer;
            const quint8 answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    m_previousError = SetErrorPresenter([this](const QString& text) { errors.append(text); });
    m_previousYesNo = SetYesNoResponder([this](const QString& text, const QString&) {
        questions.append(text);
        if (m_yesNo.empty())
            return false;
        const bool yes = m_yesNo.front();
        m_yesNo.pop_front();
        return yes;
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetMessageDialogPresenter(m_previousDialog);
    SetErrorPresenter(m_previousError);
    SetYesNoResponder(m_previousYesNo);
}
