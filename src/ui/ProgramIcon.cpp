#include "ui/ProgramIcon.h"

#include "ui/Pictures.h"

namespace {

const QString kMark = QStringLiteral("header-logo");

} // namespace

QIcon ProgramIcon()
{
    // The SVG icon engine draws it when a size is first needed, not at start-up.
    return QIcon(pictures::Path(kMark));
}

QImage ProgramIconImage(int size)
{
    return pictures::Render(kMark, QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}
