#pragma once

#include <QPointer>
#include <QWidget>

// The wizard window: the program's main window, created hidden at start-up.
class TKurulumForm : public QWidget {
    Q_OBJECT
public:
    explicit TKurulumForm(QWidget* parent = nullptr);
};

// The process-wide reference to the one wizard window.
extern QPointer<TKurulumForm> KurulumForm;
