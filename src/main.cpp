#include "app/Startup.h"
#include "platform/single_instance.h"
#include "ui/ApplicationForms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!platform::AcquireSingleInstance("Ravendo2"))
        return 0; // another copy runs in this log-on: end at once, silently

    QApplication application(argc, argv);
    PrepareApplication();

    RunObjects run; // the data module and the run context, for the life of the process
    ApplicationForms forms;
    return RunStartup(QApplication::arguments().mid(1), forms, ExecutableFolder(), run);
}
