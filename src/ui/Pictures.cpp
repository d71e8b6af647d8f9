#include "ui/Pictures.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#if RAVENDO_PICTURES_PRERENDERED
#include <QImage>
#else
#include <QSvgRenderer>
#endif

namespace pictures {

namespace {

// Puts the picture into its label on the label's first show event, then removes itself.
class RenderOnShow : public QObject {
public:
    RenderOnShow(QLabel* label, const QString& name) : QObject(label), m_label(label), m_name(name)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Show) {
            m_label->removeEventFilter(this);
            m_label->setPixmap(Render(m_name, m_label->contentsRect().size(), m_label->devicePixelRatioF()));
            deleteLater();
        }
        return false;
    }

private:
    QLabel* m_label;
    QString m_name;
};

} // namespace

QString Path(const QString& name)
{
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

#if RAVENDO_PICTURES_PRERENDERED

// A build whose Qt cannot read SVG carries each drawing rendered when it was built, at twice its
// natural size, as ":/pictures-rendered/<name>.png"; it is scaled down to the place it goes.
namespace {

QImage Prerendered(const QString& name)
{
    return QImage(QStringLiteral(":/pictures-rendered/%1.png").arg(name));
}

} // namespace

QSize NaturalSize(const QString& name)
{
    return Prerendered(name).size() / 2;
}

QPixmap Render(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    const QImage image = Prerendered(name);
    if (image.isNull() || size.isEmpty())
        return {};
    const QSize fitted = (image.size() / 2).scaled(size, Qt::KeepAspectRatio);
    const QSize pixels = fitted * devicePixelRatio;
    // A drawing also rendered at exactly this size (the program's icon) is taken as it is.
    const QImage exact(
        QStringLiteral(":/pictures-rendered/%1-%2x%3.png").arg(name).arg(pixels.width()).arg(pixels.height()));
    QPixmap pixmap = QPixmap::fromImage(
        exact.isNull() ? image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : exact);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

#else

QSize NaturalSize(const QString& name)
{
    const QSvgRenderer renderer(Path(name));
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

QPixmap Render(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(Path(name));
    if (!renderer.isValid() || size.isEmpty())
        return {};
    const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    QPixmap pixmap(fitted * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
    return pixmap;
}

#endif

void Show(QLabel* label, const QString& name)
{
    label->setProperty("picture", name); // which drawing a place shows, for tests and tools
    label->setAlignment(Qt::AlignCenter);
    if (label->isVisible())
        label->setPixmap(Render(name, label->contentsRect().size(), label->devicePixelRatioF()));
    else
        new RenderOnShow(label, name);
}

} // namespace pictures
