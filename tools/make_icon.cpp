// Writes the program's Windows icon file from its mark, at the sizes the executable, the installer
// and the shortcut use:
//
//   make-icon <file.ico>
//
// The icon file is kept in the sources (resources/Ravendo2.ico), since a cross build cannot run a
// tool it builds; ProgramIconTest fails when it no longer matches the mark, and this tool mends it.
// Exit status: 0 written, 1 it could not be written, 2 wrong use.
#include "IconFile.h"
#include "ui/ProgramIcon.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("Kullanım: make-icon <dosya.ico>\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing needs no display
    QGuiApplication application(argc, argv);

    QList<QImage> images;
    for (const int size : kProgramIconFileSizes)
        images.append(ProgramIconImage(size));
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeIconFile(images)) < 0 || !file.commit()) {
        std::fprintf(stderr, "%s yazılamadı: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
