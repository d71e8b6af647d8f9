/*
 * Writes and reads the Windows .ico container: a 6-byte header, one 16-byte directory entry per
 * picture, then the picture data in entry order. EncodeIconFile converts each image to ARGB32 and
 * stores it as PNG at 256 pixels, or else as a bottom-up 32-bit bitmap with a 1-bit mask. Each
 * picture's length and offset go into its entry. DecodeIconFile walks the directory and checks
 * each length and offset against the file size. It then picks PNG or bitmap decoding by the
 * picture's leading bytes. All integers are little-endian through the Put and Get helpers.
 */
#include "IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr int kBitmapHeaderSize = 40;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

void Put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Does no bounds check; callers must check the size first.
quint16 Get16(const QByteArray& in, qsizetype at)
{
    return qFromLittleEndian<quint16>(in.constData() + at);
}

quint32 Get32(const QByteArray& in, qsizetype at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

// Rows of the 1-bit transparency mask are padded to whole 32-bit words.
int MaskRowBytes(int width)
{
    // Bytes per mask row: width 16 gives 4, and width 48 gives (48 + 31) / 32 * 4 = 8.
    return (width + 31) / 32 * 4;
}

// A bitmap entry: the header (height counts colour rows and mask rows), the colour rows bottom-up
// as B G R A, then the mask rows bottom-up, a set bit for a fully transparent pixel.
QByteArray EncodeBitmap(const QImage& image)
{
    // The width is taken as the side, because EncodeIconFile has already required a square image.
    const int size = image.width();
    QByteArray out;
    Put32(out, kBitmapHeaderSize);
    Put32(out, static_cast<quint32>(size));
    // The height is doubled because the header counts colour rows and mask rows together: a
    // 32-pixel picture writes 64.
    Put32(out, static_cast<quint32>(2 * size));
    Put16(out, 1);  // planes
    Put16(out, 32); // bits per pixel
    Put32(out, 0);  // uncompressed
    // Image data size: for 32 pixels, 32 * 32 * 4 = 4096 colour bytes plus 32 * 4 = 128 mask
    // bytes, which is 4224.
    Put32(out, static_cast<quint32>(size * size * 4 + size * MaskRowBytes(size)));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0); // resolution and palette: unused
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(pixel)));
            out.append(static_cast<char>(qGreen(pixel)));
            out.append(static_cast<char>(qRed(pixel)));
            out.append(static_cast<char>(qAlpha(pixel)));
        }
    // In each mask byte, bit 7 is the leftmost pixel: x = 9 sets 0x40 in byte 1.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(MaskRowBytes(size), '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray EncodePng(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // The buffer grows `out` as the PNG data is written.
    if (!image.save(&buffer, "PNG"))
        throw IconFileError("PNG could not be written");
    return out;
}

QImage DecodeBitmap(const QByteArray& data)
{
    // The first field must be the 40-byte header size.
    if (data.size() < kBitmapHeaderSize || Get32(data, 0) != kBitmapHeaderSize)
        throw IconFileError("picture is neither a bitmap nor PNG");
    const quint32 width = Get32(data, 4);
    // The stored height counts both colour and mask rows, so it is halved before it is compared
    // with the width.
    const quint32 height = Get32(data, 8) / 2;
    if (Get16(data, 14) != 32 || Get32(data, 16) != 0 || width == 0 || width > 256 || height != width)
        throw IconFileError("only square 32-bit bitmaps are read");
    const int size = static_cast<int>(width);
    // The mask bytes must be present but are not read; transparency comes from each pixel's alpha
    // byte.
    if (data.size() < kBitmapHeaderSize + size * size * 4 + size * MaskRowBytes(size))
        throw IconFileError("bitmap cut short");
    QImage image(size, size, QImage::Format_ARGB32);
    const auto* pixels = reinterpret_cast<const uchar*>(data.constData()) + kBitmapHeaderSize;
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) {
            const uchar* p = pixels + (row * size + x) * 4;
            // Data row 0 is the picture's bottom row, and the bytes are B G R A, so p[2] is red.
            image.setPixel(x, size - 1 - row, qRgba(p[2], p[1], p[0], p[3]));
        }
    return image;
}

} // namespace

QByteArray EncodeIconFile(const QList<QImage>& images)
{
    QList<QByteArray> pictures;
    for (const QImage& image : images) {
        // A zero-size image is null and is refused here too.
        if (image.isNull() || image.width() != image.height() || image.width() > 256)
            throw IconFileError("icon pictures are square, 1 to 256 pixels");
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        // Only exactly 256 pixels is stored as PNG; 255 and below become bitmaps.
        pictures.append(argb.width() == 256 ? EncodePng(argb) : EncodeBitmap(argb));
    }

    QByteArray out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<quint16>(pictures.size()));
    // Picture data starts after the header and all the entries: with three pictures, at 6 + 16 * 3
    // = 54.
    qsizetype offset = kDirectorySize + kEntrySize * pictures.size();
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = images[i].width();
        // A size byte cannot hold 256, so 0 stands for it; all other sizes are at most 255 and
        // fit.
        out.append(static_cast<char>(size == 256 ? 0 : size)); // 0 stands for 256
        out.append(static_cast<char>(size == 256 ? 0 : size));
        out.append('\0'); // no palette
        out.append('\0');
        Put16(out, 1);  // planes
        Put16(out, 32); // bits per pixel
        Put32(out, static_cast<quint32>(pictures[i].size()));
        Put32(out, static_cast<quint32>(offset));
        // Each offset is the previous offset plus the previous picture's length, which matches the
        // append order below.
        offset += pictures[i].size();
    }
    for (const QByteArray& picture : pictures)
        out.append(picture);
    return out;
}

QList<QImage> DecodeIconFile(const QByteArray& file)
{
    // The reserved field must be 0 and the type 1, so a cursor file is refused.
    if (file.size() < kDirectorySize || Get16(file, 0) != 0 || Get16(file, 2) != 1)
        throw IconFileError("not an icon file");
    const int count = Get16(file, 4);
    // count is at most 65535, so 16 * count stays well within int.
    if (file.size() < kDirectorySize + kEntrySize * count)
        throw IconFileError("icon directory cut short");
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirectorySize + kEntrySize * i;
        // Lengths and offsets are held as qint64, and offset is checked before size - offset, so
        // the bounds test cannot overflow.
        const qint64 length = Get32(file, entry + 8);
        const qint64 offset = Get32(file, entry + 12);
        if (offset > file.size() || length > file.size() - offset)
            throw IconFileError("picture beyond the end of the file");
        const QByteArray data = file.mid(offset, length);
        // Data that starts with the PNG signature goes to Qt's decoder; anything else must be a
        // bitmap.
        QImage image = data.startsWith(kPngSignature) ? QImage::fromData(data, "PNG") : DecodeBitmap(data);
        // Only the PNG path can give a null image; DecodeBitmap throws instead.
        if (image.isNull())
            throw IconFileError("damaged PNG picture");
        // Converted so that callers get ARGB32 from either path.
        images.append(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}
