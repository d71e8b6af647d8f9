#include "ui/OnayFormUnit.h"

#include "ui/WindowPlacement.h"

QPointer<TOnayForm> OnayForm;

TOnayForm::TOnayForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OnayForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Yönetici Girişi"));
    setFixedSize(255, 174);
    CenterOnScreen(this);
}
