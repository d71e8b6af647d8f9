#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

// The connection settings form.
class TDataPathForm : public QWidget {
    Q_OBJECT
public:
    explicit TDataPathForm(QWidget* parent = nullptr);
    QPushButton* KapatBtn;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern QPointer<TDataPathForm> DataPathForm;
