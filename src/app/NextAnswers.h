#pragma once

#include <QList>
#include <QString>
#include <optional>

// The boxes through which the program puts a question or a notice to the user.
enum class DialogBox {
    Message, // the message dialog (ShowMessageDialog)
    YesNo,   // the platform's standard box with Yes and No
    Error,   // the application's default error display
};

// One question or notice as the program put it.
struct AskedDialog {
    DialogBox box = DialogBox::Message;
    QString title;
    QString line1;
    QString line2;   // the message dialog's second line; empty for the other boxes
    quint8 kind = 0; // the message dialog's kind: 1 question, 2 notice
    bool operator==(const AskedDialog&) const = default;
};

// For tests only: the one seam through which every box of the program is answered without being
// shown. While answers are scripted, each box records what it asked and returns the next queued answer
// (the message dialog's results: 1 "Evet" or Yes, 2 "Hayır" or No, 3 "Tamam", 0 closed without a
// button), or 0 when the queue is empty.
namespace next_answers {

// Turns scripting on or off; either way the queue and the record start empty.
void SetScripted(bool scripted);

// Queues the answer for the next box.
void Push(quint8 answer);

// The boxes asked while scripted, in order.
QList<AskedDialog>& Asked();

// Used by the boxes: while scripted, records `asked` and returns its answer; otherwise nothing, and
// the box is shown.
std::optional<quint8> Take(const AskedDialog& asked);

} // namespace next_answers
