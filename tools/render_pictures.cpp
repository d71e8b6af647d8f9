// Renders the program's drawings to PNG files at twice their natural size, for a build whose Qt has
// no SVG module (the Windows build, when Qt SVG could not be built): the program then scales these.
// With --size, each drawing is rendered fitted into a square of that many pixels instead, as
// "<name>-<width>x<height>.png", for a place that wants it sharp at exactly that size (the icon).
//   render_pictures [--size <pixels>] <output folder> <drawing.svg>...
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    int first = 1;
    int square = 0;
    if (argc > 2 && QByteArray(argv[1]) == "--size") {
        square = QByteArray(argv[2]).toInt();
        first = 3;
    }
    if (argc < first + 2 || (first == 3 && square <= 0)) {
        std::fprintf(stderr, "usage: render_pictures [--size <pixels>] <output folder> <drawing.svg>...\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[first]));
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "render_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    for (int i = first + 1; i < argc; ++i) {
        const QString source = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(source);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            std::fprintf(stderr, "render_pictures: %s is not a drawing\n", argv[i]);
            return 1;
        }
        const QSize size = square > 0 ? renderer.defaultSize().scaled(square, square, Qt::KeepAspectRatio)
                                      : renderer.defaultSize() * 2;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        painter.end();
        QString name = QFileInfo(source).completeBaseName();
        if (square > 0)
            name += QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        const QString target = output.filePath(name + QStringLiteral(".png"));
        if (!image.save(target)) {
            std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
