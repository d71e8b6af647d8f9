#include "support/ScriptedDialogs.h"

void PrintTo(const ShownMessage& message, std::ostream* out)
{
    *out << '{' << message.title.toStdString() << " | " << message.line1.toStdString() << " | "
         << message.line2.toStdString() << " | kind " << message.kind << '}';
}

ScriptedDialogs::ScriptedDialogs()
{
    next_answers::SetScripted(true);
}

ScriptedDialogs::~ScriptedDialogs()
{
    next_answers::SetScripted(false);
}

QList<ShownMessage> ScriptedDialogs::Messages() const
{
    QList<ShownMessage> messages;
    for (const AskedDialog& asked : next_answers::Asked())
        if (asked.box == DialogBox::Message)
            messages.append({asked.title, asked.line1, asked.line2, asked.kind});
    return messages;
}

QStringList ScriptedDialogs::Errors() const
{
    QStringList texts;
    for (const AskedDialog& asked : next_answers::Asked())
        if (asked.box == DialogBox::Error)
            texts.append(asked.line1);
    return texts;
}

QStringList ScriptedDialogs::Questions() const
{
    QStringList texts;
    for (const AskedDialog& asked : next_answers::Asked())
        if (asked.box == DialogBox::YesNo)
            texts.append(asked.line1);
    return texts;
}

ShownMessage ScriptedDialogs::Last() const
{
    const QList<ShownMessage> messages = Messages();
    return messages.isEmpty() ? ShownMessage{QStringLiteral("<none>"), {}, {}, 0} : messages.last();
}
