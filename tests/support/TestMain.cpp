// The main of every test executable: an offscreen Qt application around GoogleTest.
#include "ui/AccessibleComboBox.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravendo2"));
    SubstituteMissingWindowsFonts();
    InstallAccessibleComboBox();
    return RUN_ALL_TESTS();
}
