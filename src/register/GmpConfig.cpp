#include "register/GmpConfig.h"

#include "base/Cp1254.h"
#include "register/Connector.h"
#include "register/ConnectorFiles.h"
#include "register/IpAddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace {

constexpr qsizetype AddressLineIndex = 39; // line 40: the IP of Interface1, the default interface
constexpr char TemplateAddress[] = "192.168.1.47";

[[noreturn]] void FailWriting(const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("Yapılandırma dosyası yazılamadı: %1 (%2)")
                                 .arg(QDir::toNativeSeparators(path), reason)
                                 .toStdString());
}

// Makes sure that a new GMP.XML can take the place of whatever stands at `path`. The file is the
// program's own: a link in its place is removed, so that the new file replaces the link and never
// writes into the file it points to. A write-protected GMP.XML is refused as on Windows, where it
// cannot be replaced; a rename elsewhere would silently replace it.
void CheckReplaceable(const QString& path)
{
    if (QFileInfo(path).isSymbolicLink()) {
        if (!QFile::remove(path))
            FailWriting(path, QStringLiteral("yerindeki bağlantı silinemedi"));
        return;
    }
    const QFileInfo existing(path);
    if (!existing.exists())
        return;
    if (existing.isDir())
        FailWriting(path, QStringLiteral("bu adda bir klasör var"));
    if (!existing.isFile())
        FailWriting(path, QStringLiteral("düzenli bir dosya değil"));
    if (!existing.isWritable())
        FailWriting(path, QStringLiteral("dosya yazmaya kapalı"));
}

} // namespace

QByteArray GmpTemplate()
{
    QFile resource(QStringLiteral(":/GMP"));
    if (!resource.open(QIODevice::ReadOnly))
        throw std::runtime_error("GMP şablonu programda bulunamadı.");
    return resource.readAll();
}

QByteArray GmpConfigText(const QString& address)
{
    QByteArray text = GmpTemplate();
    if (const qsizetype zero = text.indexOf('\0'); zero >= 0)
        text.truncate(zero);
    QStringList lines = SplitCp1254Lines(text);
    if (lines.size() > AddressLineIndex)
        lines[AddressLineIndex].replace(QLatin1String(TemplateAddress), address);
    QByteArray result;
    for (const QString& line : lines)
        result.append(cp1254::Encode(line)).append("\r\n");
    return result;
}

std::optional<IpAddress> GmpConfigAddress(const QByteArray& text)
{
    const QStringList templateLines = SplitCp1254Lines(GmpTemplate());
    const QStringList lines = SplitCp1254Lines(text);
    if (templateLines.size() <= AddressLineIndex || lines.size() <= AddressLineIndex)
        return std::nullopt;
    const QString& pattern = templateLines[AddressLineIndex];
    const qsizetype at = pattern.indexOf(QLatin1String(TemplateAddress));
    if (at < 0)
        return std::nullopt;
    const QString before = pattern.left(at);
    const QString after = pattern.mid(at + qsizetype(sizeof TemplateAddress) - 1);
    const QString& line = lines[AddressLineIndex];
    if (!line.startsWith(before) || !line.endsWith(after) || line.size() < before.size() + after.size())
        return std::nullopt;
    const QString address = line.mid(before.size(), line.size() - before.size() - after.size());
    std::optional<IpAddress> parsed = IpAddress::Parse(address);
    if (!parsed || parsed->Text() != address) // only the form GmpConfigText writes
        return std::nullopt;
    return parsed;
}

void WriteGmpConfig(const QString& connectorFolder, const IpAddress& address)
{
    const QByteArray text = GmpConfigText(address.Text());

    if (!QFileInfo(connectorFolder).isDir())
        throw std::runtime_error(QStringLiteral("Entegrasyon klasörü bulunamadı: %1")
                                     .arg(QDir::toNativeSeparators(connectorFolder))
                                     .toStdString());
    const QString path = QDir(connectorFolder).filePath(QLatin1String(connector_files::GmpConfig));
    CheckReplaceable(path);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        FailWriting(path, file.errorString());
    if (file.write(text) != text.size() || !file.flush())
        FailWriting(path, file.errorString()); // the temporary file is removed with `file`

    // A running connector program keeps the address it read at its start: it ends before the new file
    // is in place, and its next start reads the new address.
    KillConnector();
    if (!file.commit())
        FailWriting(path, file.errorString());
}
