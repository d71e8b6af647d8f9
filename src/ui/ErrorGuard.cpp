/*
 * Shows error text through a replaceable presenter, kept in a function-local static, or through a
 * critical message box when none is set. Guarded runs a body and sends any escaped exception's
 * text there.
 */
#include "ui/ErrorGuard.h"

#include "app/MessageText.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>
#include <utility>

namespace {

ErrorPresenter& Presenter()
{
    static ErrorPresenter presenter;
    return presenter;
}

} // namespace

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    // Passing an empty function brings the message box back.
    return std::exchange(Presenter(), std::move(presenter));
}

void ShowErrorText(QWidget* window, const QString& text)
{
    const QString shown = ShortenLongLines(text);
    if (const ErrorPresenter presenter = Presenter()) {
        presenter(shown);
        return;
    }
    QMessageBox::critical(window, QCoreApplication::applicationName(), shown);
}

void Guarded(QWidget* window, const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        ShowErrorText(window, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorText(window, QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
}
