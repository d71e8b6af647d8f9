#pragma once

#include "app/Message.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The boxes through which the program puts a question or a notice to the user.
enum class DialogBox {
    Message, // the message dialog
    YesNo,   // the platform's standard box with Yes and No
    Error,   // the application's default error display
};

// One question or notice as the program put it.
struct AskedDialog {
    DialogBox box = DialogBox::Message;
    QString name; // which question or notice this is (Message::name)
    QString title;
    QString line1;
    QString line2; // the message dialog's second line; empty for the other boxes
    MessageKind kind = MessageKind::Notice;
    bool operator==(const AskedDialog&) const = default;
};

// For tests only: the one seam through which every box of the program is answered without being
// shown. While answers are scripted, each box records what it asked and takes the next queued
// answer, which names the question it is meant for; a box with no answer queued is closed
// (Answer::Closed). An answer queued for one question and met by another is not taken: the
// mismatch is reported with both names, and the box is closed.
namespace next_answers {

// Turns scripting on or off; either way the queue and the record start empty.
void SetScripted(bool scripted);

// Queues `answer` for the next box, which must be the one named `question`.
void Push(const QString& question, Answer answer);

// Called with the question an answer was queued for and the one that met it.
using MismatchReport = std::function<void(const QString& answerFor, const QString& asked)>;
void OnMismatch(MismatchReport report);

// The boxes asked while scripted, in order.
QList<AskedDialog>& Asked();

// The questions of the answers queued and not taken yet, in order.
QList<QString> Unused();

// Used by the boxes: while scripted, records `asked` and returns its answer; otherwise nothing, and
// the box is shown.
std::optional<Answer> Take(const AskedDialog& asked);

} // namespace next_answers
