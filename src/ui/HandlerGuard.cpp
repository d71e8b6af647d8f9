/*
 * Runs each handler body with its exceptions shown as an error box and counts running bodies in
 * m_running. A Close event for the window while any body runs becomes a hide, a pending flag and
 * the closing signal, and the last body to finish closes the window for real.
 */
#include "ui/HandlerGuard.h"

#include "app/MessageText.h"
#include "app/NextAnswers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <exception>

void ShowErrorText(QWidget* window, const QString& text)
{
    const QString shown = ShortenLongLines(text);
    // A queued test answer for the "error" box is taken instead of showing the box.
    if (next_answers::Take({DialogBox::Error, QStringLiteral("error"), QCoreApplication::applicationName(), shown,
                            QString(), MessageKind::Notice}))
        return;
    QMessageBox::critical(window, QCoreApplication::applicationName(), shown);
}

HandlerGuard::HandlerGuard(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void HandlerGuard::Run(const std::function<void()>& body)
{
    ++m_running;
    try {
        body();
    } catch (const std::exception& error) {
        ShowErrorText(m_window, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorText(m_window, QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    --m_running;
    // The close runs only after the count is back to zero, so a nested Run never closes the window
    // under an outer one.
    if (m_running == 0 && m_closePending) {
        m_closePending = false;
        m_window->close();
    }
}

bool HandlerGuard::eventFilter(QObject* watched, QEvent* event)
{
    // A handler waiting inside a nested event loop would see its window destroyed under it.
    if (watched == m_window && event->type() == QEvent::Close && m_running > 0) {
        m_closePending = true;
        m_window->hide();
        event->ignore();
        emit closing();
        return true;
    }
    return false;
}
