#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/console_output.h"
#include "platform/single_instance.h"
#include "ui/ApplicationForms.h"
#include "ui/HandlerGuard.h"
#include "ui/MessageDialog.h"
#include "unattended/AnswerRecording.h"
#include "unattended/AnswersCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// The answer-file commands open no window, so they need no display.
int RunAnswerFileCommand(Command::Kind kind, int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The path as the system gives it, also with letters outside the ANSI code page on Windows.
    const QString file = QCoreApplication::arguments().mid(1).value(AnswerFileArgument);
    if (kind == Command::Kind::CheckAnswers)
        return CheckSetupAnswers(file, ExecutableFolder());
    return RunSetupFromAnswers(file, ExecutableFolder());
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Command command = ParseCommandLine(arguments);
    switch (command.kind) {
    case Command::Kind::ShowText:
        // --version and --help answer before anything else: no display, lock, settings or database.
        if (platform::ShowCommandLineText(command.text, "Ravendo2"))
            return command.exitCode;
        std::fputs("Ravendo2: çıktı yazılamadı.\n", stderr);
        return 1;
    case Command::Kind::RunAnswers:
    case Command::Kind::CheckAnswers:
        return RunAnswerFileCommand(command.kind, argc, argv);
    case Command::Kind::Wizard:
    case Command::Kind::RecordAnswers:
        break;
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
    bool recordingFailed = false;
    if (command.kind == Command::Kind::RecordAnswers) {
        // Taken now, while the working folder is the one the path was given in.
        const QString file = QFileInfo(QApplication::arguments().mid(1).value(AnswerFileArgument)).absoluteFilePath();
        forms.SetFinishAction([&run, &recordingFailed, file] {
            recordingFailed = !RecordFinishedSetUp(file, run, ExecutableFolder(), ShowMessage);
        });
    }
    const int status = RunStartup(QApplication::arguments().mid(1), forms, ExecutableFolder(), run);
    return status == 0 && recordingFailed ? 1 : status;
}
