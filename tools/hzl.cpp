// Packs a file into a command-file container ("!HZL", length, LZHUF stream) and unpacks one, so that
// support staff can look into a KestroCmd file and tests can make and read containers.
//
//   hzl pack <file> <container>
//   hzl unpack <container> <file>      ("-" as <file> writes to standard output)
//
// The output is written to a temporary file beside it that then takes its place, so a failure leaves
// an existing output as it was; an output that is a folder, a device or a pipe is refused, never
// replaced. A container is refused by its header before the rest of it is read.
//
// Exit status: 0 done, 1 the input could not be read or is not a valid container, or the output
// could not be written, 2 wrong use.
#include "platform/console_output.h"
#include "register/HzlContainer.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("%1: %2 (%3)").arg(what, path, reason).toStdString());
}

std::vector<std::uint8_t> ToBytes(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

QByteArray ReadRest(QFile& in, const QString& path)
{
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        Fail(QStringLiteral("Dosya okunamadı"), path, in.errorString());
    return bytes;
}

void OpenInput(QFile& in, const QString& path)
{
    // Unbuffered: a read of the header takes the header only, also from a pipe.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("Dosya açılamadı"), path, in.errorString());
}

std::vector<std::uint8_t> PackFile(const QString& path)
{
    QFile in(path);
    OpenInput(in, path);
    const QByteArray text = ReadRest(in, path);
    return hzl::Pack(ToBytes(text));
}

std::vector<std::uint8_t> UnpackFile(const QString& path)
{
    QFile in(path);
    OpenInput(in, path);
    QByteArray container = in.read(static_cast<qint64>(hzl::HeaderSize));
    hzl::ReadHeader(ToBytes(container)); // anything else is refused before the rest is read
    container += ReadRest(in, path);
    return hzl::Unpack(ToBytes(container));
}

void WriteStandardOutput(const std::vector<std::uint8_t>& bytes)
{
    if (!platform::WriteBytesToStandardOutput(bytes.data(), bytes.size()))
        throw std::runtime_error("Standart çıktıya yazılamadı.");
}

void WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    // Only a regular file is replaced (a link is followed to it); a folder, device or pipe is left alone.
    if (const QFileInfo existing(path); existing.exists() && !existing.isFile())
        Fail(QStringLiteral("Dosya yazılamadı"), path, QStringLiteral("düzenli bir dosya değil"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("Dosya yazılamadı"), path, out.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !out.commit())
        Fail(QStringLiteral("Dosya yazılamadı"), path, out.errorString()); // the temporary file goes with `out`
}

int Usage()
{
    std::cerr << "Kullanım:\n"
                 "  hzl pack <dosya> <kapsayıcı>     dosyayı sıkıştırıp !HZL kapsayıcısına koyar\n"
                 "  hzl unpack <kapsayıcı> <dosya>   kapsayıcıyı açar (\"-\": standart çıktıya yazar)\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return Usage();
    const std::string command = argv[1];
    if (command != "pack" && command != "unpack")
        return Usage();
    const QString input = QFile::decodeName(argv[2]);
    const QString output = QFile::decodeName(argv[3]);
    try {
        // The whole result is made before the output is opened, so a bad container leaves no file.
        const std::vector<std::uint8_t> result = command == "pack" ? PackFile(input) : UnpackFile(input);
        if (output == QLatin1String("-"))
            WriteStandardOutput(result);
        else
            WriteFile(output, result);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "hzl: " << error.what() << '\n';
        return 1;
    }
}
