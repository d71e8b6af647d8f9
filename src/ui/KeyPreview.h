#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Lets a form see every key press before its controls do. The handler returns true to consume the
// key; otherwise the focused control gets it as usual.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent* event)>;

    // Installed for `form` until the form is destroyed.
    static void Install(QWidget* form, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPreview(QWidget* form, Handler handler);
    QPointer<QWidget> m_form;
    Handler m_handler;
};
