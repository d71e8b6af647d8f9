/*
 * Asks a yes/no question. A queued answer recorded under the question's name is used if there is
 * one; otherwise a message box is shown, with No as its default button.
 */
#include "ui/StandardDialogs.h"

#include "app/NextAnswers.h"

#include <QMessageBox>

bool AskYesNo(QWidget* parent, const QString& name, const QString& text, const QString& caption)
{
    if (const std::optional<Answer> answer =
            next_answers::Take({DialogBox::YesNo, name, caption, text, QString(), MessageKind::Question}))
        return *answer == Answer::Yes;
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}
