/*
 * Scripts the program's boxes for one test. Construction switches next_answers to scripted mode
 * and turns a mismatched answer into a test failure. The accessors read back what next_answers
 * recorded as asked, each filtered by the kind of box. Destruction fails the test for any answers
 * left unused, then switches scripting off.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

// Lets googletest print a ShownMessage in failed assertions as {title | line1 | line2 | question
// or notice}.
void PrintTo(const ShownMessage& message, std::ostream* out)
{
    *out << '{' << message.title.toStdString() << " | " << message.line1.toStdString() << " | "
         << message.line2.toStdString() << " | " << (message.kind == MessageKind::Question ? "question" : "notice")
         << '}';
}

ScriptedDialogs::ScriptedDialogs()
{
    next_answers::SetScripted(true);
    // ADD_FAILURE does not stop the test, so the wizard goes on after a mismatch and any later
    // mismatches are reported as well.
    next_answers::OnMismatch([](const QString& answerFor, const QString& asked) {
        ADD_FAILURE() << "the answer scripted for \"" << answerFor.toStdString() << "\" met \"" << asked.toStdString()
                      << "\"";
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    const QList<QString> unused = next_answers::Unused();
    if (!unused.isEmpty())
        ADD_FAILURE() << "answers scripted for questions never asked: "
                      << QStringList(unused).join(QStringLiteral(", ")).toStdString();
    // Puts next_answers back to real boxes with no mismatch handler, for code that runs after this
    // object is gone.
    next_answers::OnMismatch({});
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

QStringList ScriptedDialogs::Names() const
{
    QStringList names;
    for (const AskedDialog& asked : next_answers::Asked())
        names.append(asked.name);
    return names;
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
    return messages.isEmpty() ? ShownMessage{QStringLiteral("<none>"), {}, {}, MessageKind::Notice} : messages.last();
}
