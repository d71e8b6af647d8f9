#include "ui/ProgramIcon.h"

#include "ui/Pictures.h"

namespace {

const QString kMark = QStringLiteral("header-logo");

} // namespace

QIcon ProgramIcon()
{
#if RAVENDO_PICTURES_PRERENDERED
    // Without an SVG icon engine the icon holds the mark drawn at each size of the icon file.
    QIcon icon;
    for (const int size : kProgramIconFileSizes)
        icon.addPixmap(pictures::Render(kMark, QSize(size, size)));
    return icon;
#else
    // The SVG icon engine draws it when a size is first needed, not at start-up.
    return QIcon(pictures::Path(kMark));
#endif
}

QImage ProgramIconImage(int size)
{
    return pictures::Render(kMark, QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}
