// The second yardstick of the start-up benchmark: a window of the wizard's size that shows one text
// label and paints once. Unlike the bare window it pays for the fonts, as every real window does.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(669, 479);
    auto* label = new QLabel(QStringLiteral("Ingenico Entegrasyon Kurulumu"), &window);
    label->move(20, 20);
    ReportFirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}
