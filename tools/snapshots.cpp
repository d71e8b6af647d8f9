// Renders the wizard's pages to PNG files, for looking at the forms without clicking through them:
//   snapshots <output folder>
#include "app/RunContext.h"
#include "db/DatabaseStore.h"
#include "ui/LoginForm.h"
#include "ui/MessageDialog.h"
#include "ui/SetupWizard.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: snapshots <output folder>\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(output.path());
    DatabaseStore databaseStore; // not connected: the pages show no registers
    RunContext runContext;
    // The global points at this local context, which outlives every widget below, since each one
    // is deleted before main returns.
    TheRunContext = &runContext;

    auto* wizard = new SetupWizard(databaseStore);
    wizard->show();
    for (int page = 1; page <= SetupWizard::PageCount; ++page) {
        wizard->SetCurrentPage(page);
        // Lets the page switch and its layout take effect before grab() paints the widget.
        QApplication::processEvents();
        // Page numbers are padded to two digits, so page 3 becomes "wizard-page-03.png" and the
        // files sort in page order.
        wizard->grab().save(output.filePath(QStringLiteral("wizard-page-%1.png").arg(page, 2, 10, QLatin1Char('0'))));
    }
    delete wizard;

    auto* login = new LoginForm();
    QApplication::processEvents();
    login->grab().save(output.filePath(QStringLiteral("login.png")));
    delete login;

    auto* message = new MessageDialog();
    message->Prepare(QStringLiteral("Sicil No"), QStringLiteral("ABC123 seçili sicil numaralı"),
                     QStringLiteral("yazarkasaya işlem yapılacaktır."), 1);
    message->show();
    // Called directly rather than waiting for its timer, so the snapshot shows the dialog after
    // that step.
    message->onHintTimer();
    QApplication::processEvents();
    message->grab().save(output.filePath(QStringLiteral("message.png")));
    delete message;
    return 0;
}
