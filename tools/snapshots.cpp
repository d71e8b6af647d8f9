// Renders the wizard's pages to PNG files, for looking at the forms without clicking through them:
//   snapshots <output folder>
#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"
#include "ui/KurulumFormUnit.h"
#include "ui/MesajFormUnit.h"
#include "ui/OnayFormUnit.h"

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
    TDBForm dataModule; // not connected: the pages show no registers
    TVessa vessa;
    Vessa = &vessa;

    auto* wizard = new TKurulumForm(dataModule);
    wizard->show();
    for (int page = 1; page <= TKurulumForm::PageCount; ++page) {
        wizard->SetCurrentPage(page);
        QApplication::processEvents();
        wizard->grab().save(output.filePath(QStringLiteral("wizard-page-%1.png").arg(page, 2, 10, QLatin1Char('0'))));
    }
    delete wizard;

    auto* login = new TOnayForm();
    QApplication::processEvents();
    login->grab().save(output.filePath(QStringLiteral("login.png")));
    delete login;

    auto* message = new TMesajForm();
    message->Prepare(QStringLiteral("Sicil No"), QStringLiteral("ABC123 seçili sicil numaralı"),
                     QStringLiteral("yazarkasaya işlem yapılacaktır."), 1);
    message->show();
    message->Timer1Timer();
    QApplication::processEvents();
    message->grab().save(output.filePath(QStringLiteral("message.png")));
    delete message;
    return 0;
}
