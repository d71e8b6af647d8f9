#include "ui/KeyPreview.h"

#include <QApplication>

KeyPreview::KeyPreview(QWidget* form, Handler handler) : QObject(form), m_form(form), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

void KeyPreview::Install(QWidget* form, Handler handler)
{
    new KeyPreview(form, std::move(handler));
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || m_form.isNull())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != m_form)
        return false;
    // A key the focused control ignores travels on to its parents; the form sees it once, first.
    QWidget* focus = m_form->focusWidget();
    const bool firstDelivery = focus ? target == focus : target == m_form;
    if (!firstDelivery)
        return false;
    return m_handler(static_cast<QKeyEvent*>(event));
}
