// Packs a file into a command-file container ("!HZL", length, LZHUF stream) and unpacks one, so that
// support staff can look into a KestroCmd file and tests can make and read containers.
//
//   hzl pack <file> <container>
//   hzl unpack <container> <file>      ("-" as <file> writes to standard output)
//
// The output is written to a temporary file beside it that then takes its place, so a failure leaves
// an existing output as it was; an output that is a folder, a device or a pipe is refused, never
// replaced. A container is refused by its header before the rest of it is read, and of the rest only
// what the length in the header can need. No more than 256 MB of any input is read: a larger file,
// or a pipe that does not end, is refused.
//
// Exit status: 0 done, 1 the input could not be read or is not a valid container, or the output
// could not be written, 2 wrong use.
#include "platform/console_output.h"
#include "register/HzlContainer.h"
#include "register/Lzhuf.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <exception>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("%1: %2 (%3)").arg(what, path, reason).toStdString());
}

// The most that is read of an input: far beyond any command file, and a bound for a pipe or device
// that never ends.
constexpr qint64 InputLimit = qint64{256} << 20;

std::span<const std::uint8_t> BytesOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// Reads until the end of `in` or until `limit` bytes are in.
QByteArray ReadUpTo(QFile& in, const QString& path, qint64 limit)
{
    constexpr qint64 Chunk = qint64{1} << 20;
    QByteArray bytes;
    while (bytes.size() < limit) {
        const qsizetype filled = bytes.size();
        const qint64 wanted = std::min(Chunk, limit - filled);
        bytes.resize(filled + wanted);
        const qint64 count = in.read(bytes.data() + filled, wanted);
        bytes.resize(filled + std::max<qint64>(count, 0));
        if (in.error() != QFileDevice::NoError)
            Fail(QStringLiteral("Dosya okunamadı"), path, in.errorString());
        if (count <= 0)
            break;
    }
    return bytes;
}

// Whether `in` holds another byte; reads it.
bool GoesOn(QFile& in, const QString& path)
{
    char byte = 0;
    const qint64 count = in.read(&byte, 1);
    if (in.error() != QFileDevice::NoError)
        Fail(QStringLiteral("Dosya okunamadı"), path, in.errorString());
    return count > 0;
}

[[noreturn]] void FailTooLarge(const QString& path)
{
    Fail(QStringLiteral("Dosya çok büyük"), path,
         QStringLiteral("hzl en çok %1 MB okur; bu dosya daha uzun ya da sonu gelmiyor").arg(InputLimit >> 20));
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
    const QByteArray text = ReadUpTo(in, path, InputLimit);
    if (GoesOn(in, path))
        FailTooLarge(path);
    return hzl::Pack(BytesOf(text));
}

std::vector<std::uint8_t> UnpackFile(const QString& path)
{
    QFile in(path);
    OpenInput(in, path);
    QByteArray container = ReadUpTo(in, path, static_cast<qint64>(hzl::HeaderSize));
    const std::uint32_t length = hzl::ReadHeader(BytesOf(container)); // anything else is refused here
    // Decoding never looks past the bytes the length can need, so nothing after them is read.
    const std::size_t needed = lzhuf::MaxStreamLength(length);
    if (needed < static_cast<std::size_t>(InputLimit)) {
        container += ReadUpTo(in, path, static_cast<qint64>(needed));
    } else {
        container += ReadUpTo(in, path, InputLimit);
        if (GoesOn(in, path))
            FailTooLarge(path);
    }
    return hzl::Unpack(BytesOf(container));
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
