#pragma once

#include <QPointer>
#include <QWidget>

// The administrator login form.
class TOnayForm : public QWidget {
    Q_OBJECT
public:
    explicit TOnayForm(QWidget* parent = nullptr);
};

extern QPointer<TOnayForm> OnayForm;
