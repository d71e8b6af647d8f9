#include "register/CommandFile.h"

#include "base/Cp1254.h"
#include "register/ConnectorFiles.h"
#include "register/HzlContainer.h"

#include <QDir>
#include <QSaveFile>
#include <exception>
#include <span>

namespace command_file {

QStringList DepartmentCommand()
{
    return {QStringLiteral("<vessa>"),   QStringLiteral("<body>"),
            QStringLiteral("<kestro>"),  QStringLiteral("<cmd>departman</cmd>"),
            QStringLiteral("</kestro>"), QStringLiteral("</body>"),
            QStringLiteral("</vessa>")};
}

std::optional<QByteArray> CommandText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    bool ok = false;
    QByteArray bytes = cp1254::Encode(text, &ok);
    if (!ok)
        return std::nullopt;
    return bytes;
}

bool WriteCommandFile(const QString& folder, const QStringList& lines)
{
    try {
        const std::optional<QByteArray> text = CommandText(lines);
        if (!text)
            return false;
        const std::vector<std::uint8_t> container = hzl::Pack(std::span(
            reinterpret_cast<const std::uint8_t*>(text->constData()), static_cast<std::size_t>(text->size())));

        QSaveFile file(QDir(folder).filePath(QString::fromLatin1(connector_files::Command)));
        // Unbuffered, so that a short write shows in the result of write(); QSaveFile's commit
        // does not notice one that happens while it flushes its buffer.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const auto size = static_cast<qint64>(container.size());
        if (file.write(reinterpret_cast<const char*>(container.data()), size) != size)
            return false; // the temporary file is discarded with `file`
        return file.commit();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace command_file
