#include "ui/DataPathUnit.h"

#include "app/NortalisUnit.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QPushButton>

QPointer<TDataPathForm> DataPathForm;

TDataPathForm::TDataPathForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DataPathForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Veritabanı Bilgileri"));
    setFixedSize(333, 288);
    KapatBtn = new QPushButton(QStringLiteral("Kapat"), this);
    KapatBtn->setObjectName(QStringLiteral("KapatBtn"));
    KapatBtn->setGeometry(245, 255, 79, 25);
    connect(KapatBtn, &QPushButton::clicked, this, &QWidget::close);
    CenterOnScreen(this);
}

void TDataPathForm::closeEvent(QCloseEvent* event)
{
    if (Vessa && Vessa->RunState != 3)
        Vessa->RunState = 1;
    event->accept();
}
