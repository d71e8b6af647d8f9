/*
 * Helpers that drive Qt widgets as a user would: keys go to the focused control, text is typed
 * character by character, and top-level windows are found by objectName and visibility.
 */
#include "support/GuiDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

void PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void TypeText(QWidget* target, const QString& text)
{
    for (const QChar character : text) {
        // ASCII goes through QTest::keyClicks. Any other character is sent as a press and release
        // with Key_unknown and the character as the event text.
        if (character.unicode() < 128) {
            QTest::keyClicks(target, QString(character));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

QWidget* VisibleWindow(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    return nullptr;
}

void OnWindow(QObject& owner, const QString& name, std::function<void(QWidget*)> action)
{
    // Parented to owner, so polling ends when owner is destroyed. Every 10 ms it scans the
    // top-level widgets. On the first match it stops and deletes itself before calling action, so
    // action runs once.
    auto* timer = new QTimer(&owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name && widget->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(widget);
                return;
            }
    });
    timer->start(10);
}
