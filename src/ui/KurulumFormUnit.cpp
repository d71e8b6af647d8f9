#include "ui/KurulumFormUnit.h"

#include "ui/WindowPlacement.h"

QPointer<TKurulumForm> KurulumForm;

TKurulumForm::TKurulumForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KurulumForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ingenico Entegrasyon Kurulumu"));
    setFixedSize(669, 479);
    CenterOnScreen(this);
}
