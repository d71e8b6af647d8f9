#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/console_output.h"
#include "platform/single_instance.h"
#include "ui/ApplicationForms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // --version and --help answer before anything else: no display, lock, settings or database.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<std::string> reply = CommandLineReply(arguments)) {
        platform::ShowCommandLineText(*reply, "Ravendo2");
        return 0;
    }

    if (!platform::AcquireSingleInstance("Ravendo2"))
        return 0; // another copy runs in this log-on: end at once, silently

    QApplication application(argc, argv);
    PrepareApplication();

    ApplicationForms forms;
    return RunStartup(QApplication::arguments().mid(1), forms, ExecutableFolder());
}
