#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/console_output.h"
#include "platform/single_instance.h"
#include "ui/ApplicationForms.h"
#include "ui/HandlerGuard.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // --version and --help answer before anything else: no display, lock, settings or database.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<std::string> reply = CommandLineReply(arguments)) {
        if (platform::ShowCommandLineText(*reply, "Ravendo2"))
            return 0;
        std::fputs("Ravendo2: çıktı yazılamadı.\n", stderr);
        return 1;
    }

    using LockState = platform::SingleInstance::State;
    const platform::SingleInstance lock = platform::AcquireSingleInstance("Ravendo2");
    if (lock.state == LockState::HeldByAnotherCopy)
        return 0; // another copy runs in this log-on: end at once, silently

    QApplication application(argc, argv);
    PrepareApplication();
    if (lock.state == LockState::Unavailable) {
        // Without the lock a second copy could run beside this one; ending without a word would
        // look like a crash. So the start ends, saying why.
        std::fprintf(stderr, "Ravendo2: %s\n", lock.reason.c_str());
        ShowErrorText(nullptr, QStringLiteral("Program başlatılamadı. ") + QString::fromStdString(lock.reason));
        return 1;
    }

    RunObjects run; // the database store and the run context, for the life of the process
    ApplicationForms forms;
    return RunStartup(QApplication::arguments().mid(1), forms, ExecutableFolder(), run);
}
