// The yardstick of the start-up benchmark: a bare Qt window that shows and quits.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(669, 479);
    window.show();
    // Ends once the window has been painted for the first time, as the start-up probe does.
    struct FirstPaint : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return false;
        }
    } firstPaint;
    window.installEventFilter(&firstPaint);
    return QApplication::exec();
}
