/*
 * Installs a one-shot event filter on a widget. On the first paint the filter removes itself,
 * queues the action behind a zero-delay timer and schedules its own deletion.
 */
#include "ui/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget* widget, std::function<void()> action)
        : QObject(widget), m_widget(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint) {
            m_widget->removeEventFilter(this);
            // A zero delay runs the action after the paint has finished. Tying the timer to the
            // widget drops the action if the widget is destroyed first.
            QTimer::singleShot(0, m_widget, std::move(m_action));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_action;
};

} // namespace

void RunAfterFirstPaint(QWidget* widget, std::function<void()> action)
{
    new FirstPaintWatcher(widget, std::move(action));
}
