#pragma once

#include "app/MessageDialog.h"
#include "ui/ErrorGuard.h"
#include "ui/StandardDialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <ostream>

// One message shown through ShowMessageDialog.
struct ShownMessage {
    QString title;
    QString line1;
    QString line2;
    int kind = 0;
    bool operator==(const ShownMessage&) const = default;
};
void PrintTo(const ShownMessage& message, std::ostream* out);

// While it exists, answers ShowMessageDialog, the default error display and the yes/no box in
// place of the real dialogs, recording what was shown. Answers are taken from the front of the
// queues; when a queue is empty a message is answered with `defaultAnswer` (0 = closed), a yes/no
// question with No.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    void AnswerNext(quint8 result) { m_answers.push_back(result); }
    void AnswerNextYesNo(bool yes) { m_yesNo.push_back(yes); }
    quint8 defaultAnswer = 0;

    QList<ShownMessage> messages; // in the order shown
    QStringList errors;           // texts of the default error display
    QList<QString> questions;     // texts of the yes/no box

    // The last message shown; {"<none>"} when nothing was shown.
    ShownMessage Last() const
    {
        return messages.isEmpty() ? ShownMessage{QStringLiteral("<none>"), {}, {}, 0} : messages.last();
    }

private:
    std::deque<quint8> m_answers;
    std::deque<bool> m_yesNo;
    MessageDialogPresenter m_previousDialog;
    ErrorPresenter m_previousError;
    YesNoResponder m_previousYesNo;
};
