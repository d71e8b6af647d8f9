// The program's icon: the Windows icon file kept in the sources, the icon file format, the window icon.
#include "ui/ProgramIcon.h"

#include "IconFile.h"
#include "ui/ApplicationForms.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The largest difference of one colour channel (or alpha) between two images of the same size.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

QList<QImage> CommittedIconFile()
{
    QFile file(QStringLiteral(RAVENDO_SOURCE_DIR "/resources/Ravendo2.ico"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return DecodeIconFile(file.readAll());
}

// The executable, the installer and the shortcut show the committed file; it must show the mark as
// the program draws it now. Another Qt build may round a pixel differently, hence the small margin.
TEST(ProgramIcon, CommittedIconFileShowsTheMarkAtEverySize)
{
    const QList<QImage> images = CommittedIconFile();
    ASSERT_EQ(images.size(), qsizetype(kProgramIconFileSizes.size()));
    for (std::size_t i = 0; i < kProgramIconFileSizes.size(); ++i) {
        const int size = kProgramIconFileSizes[i];
        SCOPED_TRACE(size);
        ASSERT_EQ(images[qsizetype(i)].size(), QSize(size, size));
        EXPECT_LE(LargestDifference(images[qsizetype(i)], ProgramIconImage(size)), 2)
            << "resources/Ravendo2.ico is out of date: run build/tools/make-icon resources/Ravendo2.ico";
    }
}

// Small pictures with every kind of transparency, an odd width (mask rows padded) and the
// 256-pixel one stored as PNG: decoded again exactly, by this reader and by Qt's own.
TEST(IconFile, PicturesComeBackExactly)
{
    QList<QImage> images;
    for (const int size : {1, 16, 33, 256}) {
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.setPixel(x, y, qRgba(x * 7 % 256, y * 5 % 256, (x + y) % 256, (x * 3 + y) % 4 * 85));
        images.append(image);
    }
    const QByteArray file = EncodeIconFile(images);
    EXPECT_EQ(file.left(6), QByteArray("\0\0\1\0\4\0", 6));
    EXPECT_EQ(file.mid(6 + 3 * 16, 2), QByteArray("\0\0", 2)) << "256 is written as 0";

    const QList<QImage> decoded = DecodeIconFile(file);
    ASSERT_EQ(decoded.size(), images.size());
    for (qsizetype i = 0; i < images.size(); ++i)
        EXPECT_EQ(decoded[i], images[i]) << images[i].width();

    if (!QImageReader::supportedImageFormats().contains("ico"))
        GTEST_SKIP() << "Qt's icon reader is not installed";
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "ico");
    for (const QImage& image : images) {
        SCOPED_TRACE(image.width());
        const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
        // Qt's reader premultiplies, so only opaque pixels keep their colour to the last bit.
        ASSERT_EQ(read.size(), image.size());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb expected = image.pixel(x, y);
                ASSERT_EQ(qAlpha(read.pixel(x, y)), qAlpha(expected)) << x << "," << y;
                if (qAlpha(expected) == 255) {
                    ASSERT_EQ(read.pixel(x, y), expected) << x << "," << y;
                }
            }
        reader.jumpToNextImage();
    }
}

TEST(IconFile, DamagedFilesAreErrors)
{
    const QByteArray good = EncodeIconFile({ProgramIconImage(16)});
    QByteArray offsetBeyondEnd = good;
    offsetBeyondEnd[6 + 12] = char(0xFF);
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"empty", {}},
        {"a cursor", QByteArray("\0\0\2\0\1\0", 6)},
        {"directory cut short", good.left(10)},
        {"picture cut short", good.left(good.size() - 1)},
        {"picture beyond the end", offsetBeyondEnd},
        {"PNG damaged", EncodeIconFile({ProgramIconImage(256)}).left(200)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_THROW(DecodeIconFile(testCase.file), IconFileError);
    }
    EXPECT_THROW(EncodeIconFile({QImage(16, 8, QImage::Format_ARGB32)}), IconFileError);
}

TEST(ProgramIcon, EveryWindowCarriesTheMark)
{
    PrepareApplication();
    QWidget window;
    const QImage shown = window.windowIcon().pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(48, 48));
    EXPECT_LE(LargestDifference(shown, ProgramIconImage(48)), 2);
}

} // namespace
