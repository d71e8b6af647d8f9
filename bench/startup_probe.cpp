// Ravendo2's start-up as main() runs it with the argument "1", up to the first paint of the wizard
// window (content that arrives after that first frame is not part of start-up).
#include "FirstPaint.h"
#include "app/Startup.h"
#include "platform/single_instance.h"
#include "ui/ApplicationForms.h"

#include <QApplication>

namespace {

class ShowOnce : public ApplicationForms {
public:
    int RunWizard(const RunContext& runContext) override
    {
        ReportFirstPaint firstPaint;
        Wizard()->installEventFilter(&firstPaint);
        return ApplicationForms::RunWizard(runContext);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (platform::AcquireSingleInstance("Ravendo2").state != platform::SingleInstance::State::Acquired)
        return 3;
    QApplication application(argc, argv);
    PrepareApplication();
    RunObjects run;
    ShowOnce forms;
    return RunStartup({QStringLiteral("1")}, forms, ExecutableFolder(), run);
}
