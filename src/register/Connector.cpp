#include "register/Connector.h"

#include "platform/process.h"
#include "register/AnswerFile.h"
#include "register/Cp1254.h"

#include <QDir>
#include <stdexcept>

bool KillConnector()
{
    return platform::KillProcessByName("KestroCon.exe");
}

bool StartConnectorForPairing(const QString& programPath)
{
    return platform::StartProgram(programPath.toStdString(), "2");
}

QStringList SplitCp1254Lines(const QByteArray& bytes)
{
    const QString text = cp1254::Decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.isEmpty())
        lines.append(text.mid(start));
    return lines;
}

QStringList ReadAnswerLines(const QString& path)
{
    const AnswerLook look = LookAtAnswerFile(path);
    if (look.status != AnswerLook::Status::Read)
        throw std::runtime_error(QStringLiteral("Cevap dosyası okunamadı: %1 (%2)")
                                     .arg(QDir::toNativeSeparators(path), look.problem)
                                     .toStdString());
    return look.lines;
}
