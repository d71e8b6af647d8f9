#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The application's default error display: `text` in a message box over `window`, over-long lines
// shortened (ShortenLongLines). Tests answer it as the box named "error".
void ShowErrorText(QWidget* window, const QString& text);

// Runs the event handlers of one window. Each handler's body runs through the application's default
// error display: an error that escapes it is shown, the rest of the handler is skipped and the window
// stays as it was; no exception crosses the event loop. A handler may wait (a message, the connector's
// answer, the network search) while the user closes the window: the window is then hidden at once and
// `closing` is emitted, so that those waits can end, and it closes for good once the last running
// handler has returned, never under one.
class HandlerGuard : public QObject {
    Q_OBJECT
public:
    explicit HandlerGuard(QWidget* window);

    void Run(const std::function<void()>& body);

    // Runs `body` through the guard whenever `sender` emits `signal`.
    template <typename Sender, typename Signal>
    void Connect(const Sender* sender, Signal signal, std::function<void()> body)
    {
        connect(sender, signal, this, [this, body = std::move(body)] { Run(body); });
    }

    // Whether the window was closed while a handler runs.
    bool ClosePending() const { return m_closePending; }

signals:
    void closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    int m_running = 0;
    bool m_closePending = false;
};
