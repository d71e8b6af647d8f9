#include "ui/StandardDialogs.h"

#include <QMessageBox>
#include <utility>

namespace {

YesNoResponder& Responder()
{
    static YesNoResponder responder;
    return responder;
}

} // namespace

YesNoResponder SetYesNoResponder(YesNoResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    if (const YesNoResponder responder = Responder())
        return responder(text, caption);
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}
