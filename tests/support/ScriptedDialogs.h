#pragma once

#include "app/NextAnswers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

// One message shown through the message dialog.
struct ShownMessage {
    QString title;
    QString line1;
    QString line2;
    MessageKind kind = MessageKind::Notice;
    bool operator==(const ShownMessage&) const = default;
};
void PrintTo(const ShownMessage& message, std::ostream* out);

// While it exists, every box of the program (the message dialog, the default error display and the
// yes/no box) is answered through the queue of next answers instead of being shown, and recorded.
// Each answer names the question it is meant for: met by another, or never asked for, it fails the
// test with the names. A box with no answer queued is closed (Answer::Closed, for the yes/no box No).
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers the next box, which must be the one named `question` (Message::name).
    void AnswerNext(const QString& question, Answer answer) { next_answers::Push(question, answer); }

    QList<ShownMessage> Messages() const; // the message dialogs, in the order shown
    QStringList Names() const;            // the names of every box asked, in order
    QStringList Errors() const;           // texts of the default error display
    QStringList Questions() const;        // texts of the yes/no box
    void Forget() { next_answers::Asked().clear(); }

    // The last message shown; {"<none>"} when nothing was shown.
    ShownMessage Last() const;
};
