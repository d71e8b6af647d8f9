// Stands in for a program of the pharmacy system (Holvar.exe, Brenvo.exe): records that it was
// started by appending a line "<program name> <arguments>" to "started.log" in its own folder,
// then ends.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QFileInfo self(QCoreApplication::applicationFilePath());
    QFile log(self.dir().filePath(QStringLiteral("started.log")));
    if (!log.open(QIODevice::Append)) // the same bytes on every system: one name and a line feed
        return 1;
    log.write((QStringList{self.fileName()} + arguments.mid(1)).join(QLatin1Char(' ')).toUtf8() + '\n');
    return 0;
}
