/*
 * Keeps one process-wide presenter in a function-local static and sends every message through it
 * after shortening each text. With no presenter installed, the message goes to the warning log and
 * the result is 0.
 */
#include "app/MessageDialog.h"

#include "app/MessageText.h"

#include <QDebug>
#include <utility>

namespace {

MessageDialogPresenter& Presenter()
{
    static MessageDialogPresenter presenter;
    return presenter;
}

} // namespace

void SetMessageDialogPresenter(MessageDialogPresenter presenter)
{
    Presenter() = std::move(presenter);
}

quint8 PresentMessageDialog(const QString& title, const QString& line1, const QString& line2, quint8 kind)
{
    const MessageDialogPresenter& presenter = Presenter();
    if (!presenter) {
        qWarning().noquote() << "message dialog without a presenter:" << title << line1 << line2;
        return 0;
    }
    return presenter(ShortenLongLines(title), ShortenLongLines(line1), ShortenLongLines(line2), kind);
}
