// Ravendo2's start-up as main() runs it with the argument "1", ending as soon as the wizard window is
// shown and the event loop has run once.
#include "app/Startup.h"
#include "platform/single_instance.h"
#include "ui/AfterFirstPaint.h"
#include "ui/ApplicationForms.h"
#include "ui/KurulumFormUnit.h"

#include <QApplication>
#include <QTimer>

namespace {

// Ends the event loop once the wizard window has been painted for the first time. exit(), unlike
// quit(), leaves the windows alone: the wizard must still be there afterwards.
class ShowOnce : public ApplicationForms {
public:
    int RunMessageLoop() override
    {
        RunAfterFirstPaint(KurulumForm, [] { QCoreApplication::exit(0); });
        return ApplicationForms::RunMessageLoop();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (!platform::AcquireSingleInstance("Ravendo2"))
        return 3;
    QApplication application(argc, argv);
    PrepareApplication();
    ShowOnce forms;
    const int status = RunStartup({QStringLiteral("1")}, forms, ExecutableFolder());
    return KurulumForm ? status : 4;
}
