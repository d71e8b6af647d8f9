#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Sends a key press and release to the control of `window` that has the keyboard focus (or to the
// window itself when none has), as a real key press would arrive.
void PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` into `target` one key press at a time, as a keyboard would; unlike QTest::keyClicks
// also letters outside ASCII (Turkish letters, symbols).
void TypeText(QWidget* target, const QString& text);

// The child of `parent` whose objectName is `name`; fails the test when there is none.
template <typename T = QWidget>
T* Child(const QObject* parent, const char* name)
{
    T* child = parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(child, nullptr) << "no control named " << name;
    return child;
}

// The top-level widget whose objectName is `name`, if one is visible.
QWidget* VisibleWindow(const char* name);

// Calls `action` once a visible top-level window named `name` shows up, for as long as `owner` lives
// (for answering a window that the code under test opens and waits for).
void OnWindow(QObject& owner, const QString& name, std::function<void(QWidget*)> action);
