#pragma once

#include <QString>
#include <functional>

class QWidget;

// The application's default error display. Every event handler runs its body through Guarded: an
// error that escapes the body is shown in a message box, the rest of the handler is skipped and the
// window stays as it was. No exception crosses the event loop.
void Guarded(QWidget* window, const std::function<void()>& body);

// Shows an error text the way Guarded does, over-long lines shortened (ShortenLongLines).
void ShowErrorText(QWidget* window, const QString& text);

// For tests: replaces the message box of the error display; returns the previous replacement.
using ErrorPresenter = std::function<void(const QString& text)>;
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);
