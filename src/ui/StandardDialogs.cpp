#include "ui/StandardDialogs.h"

#include "app/NextAnswers.h"

#include <QMessageBox>

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    if (const std::optional<quint8> answer = next_answers::Take({DialogBox::YesNo, caption, text, QString(), 0}))
        return *answer == 1;
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}
