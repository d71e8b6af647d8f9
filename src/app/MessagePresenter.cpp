/*
 * Holds the single message presenter in a function-local static created on first use.
 * PresentMessage shortens the title and both lines before calling it, and logs a warning and
 * answers 0 while none has been set.
 */
#include "app/MessagePresenter.h"

#include "app/MessageText.h"

#include <QDebug>
#include <utility>

namespace {

MessagePresenter& Presenter()
{
    static MessagePresenter presenter;
    return presenter;
}

} // namespace

void SetMessagePresenter(MessagePresenter presenter)
{
    Presenter() = std::move(presenter);
}

quint8 PresentMessage(const QString& title, const QString& line1, const QString& line2, quint8 kind)
{
    const MessagePresenter& presenter = Presenter();
    if (!presenter) {
        qWarning().noquote() << "message dialog without a presenter:" << title << line1 << line2;
        return 0;
    }
    return presenter(ShortenLongLines(title), ShortenLongLines(line1), ShortenLongLines(line2), kind);
}
