#pragma once

#include "app/NextAnswers.h"

#include <QList>
#include <QString>
#include <QStringList>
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

// While it exists, every box of the program (the message dialog, the default error display and the
// yes/no box) is answered through the queue of next answers instead of being shown, and recorded.
// Answers are taken from the front of the queue, whichever box asks; when it is empty a box gets 0
// (closed, or No).
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // 1 "Evet" or Yes, 2 "Hayır" or No, 3 "Tamam", 0 closed.
    void AnswerNext(quint8 result) { next_answers::Push(result); }

    QList<ShownMessage> Messages() const; // the message dialogs, in the order shown
    QStringList Errors() const;           // texts of the default error display
    QStringList Questions() const;        // texts of the yes/no box
    void Forget() { next_answers::Asked().clear(); }

    // The last message shown; {"<none>"} when nothing was shown.
    ShownMessage Last() const;
};
