#pragma once

#include <QString>

// Whether a message asks or tells: a question offers "Evet" and "Hayır", a notice "Tamam".
enum class MessageKind { Question, Notice };

// How the user answered a message, or any other box of the program.
enum class Answer {
    Closed, // closed without a button (Esc, the close box); a question treats it as "Hayır"
    Yes,    // "Evet", or Yes of the platform's box
    No,     // "Hayır", or No
    Ok,     // "Tamam"
};

// One message to the user: a caption and two lines. Its name tells it from every other message of
// the program, whatever its Turkish text: tests answer it by that name.
struct Message {
    QString name;
    QString title;
    QString line1;
    QString line2;
    MessageKind kind = MessageKind::Notice;
};

inline Message Question(const QString& name, const QString& title, const QString& line1, const QString& line2 = {})
{
    return {name, title, line1, line2, MessageKind::Question};
}

inline Message Notice(const QString& name, const QString& title, const QString& line1, const QString& line2 = {})
{
    return {name, title, line1, line2, MessageKind::Notice};
}
