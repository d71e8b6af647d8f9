/*
 * Builds the labels that the wizard's pages are made of. Every text label goes through Text, which
 * gives it an Arial font of the requested pixel size and weight and the shared TextColour. The
 * public helpers then place that label. Heading puts it at a fixed spot spanning the page, Body
 * and Caption use the caller's rectangle, and Picture hands the filling to pictures::Show.
 */
#include "ui/WizardStyle.h"

#include "ui/Pictures.h"

#include <QLabel>

namespace wizard_style {

namespace {

QLabel* Text(QWidget* page, const QString& text, int pixelSize, bool bold)
{
    // The label is created as a child of page, so Qt deletes it together with the page.
    auto* label = new QLabel(text, page);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TextColour);
    label->setPalette(palette);
    return label;
}

} // namespace

QLabel* Heading(QWidget* page, const QString& text, int pixelSize)
{
    QLabel* label = Text(page, text, pixelSize, true);
    // With the default 21 pixels the heading is 496 wide (PageWidth 520 minus a 12-pixel margin on
    // each side) and 31 high.
    label->setGeometry(12, 8, PageWidth - 24, pixelSize + 10);
    return label;
}

QLabel* Body(QWidget* page, const QString& text, const QRect& area, bool bold)
{
    QLabel* label = Text(page, text, 13, bold);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(area);
    return label;
}

QLabel* Picture(QWidget* page, const char* name, const QRect& area, const QString& picture)
{
    auto* label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(area);
    label->setAlignment(Qt::AlignCenter);
    pictures::Show(label, picture);
    return label;
}

QLabel* Caption(QWidget* page, const QString& text, const QRect& area)
{
    QLabel* label = Text(page, text, 11, true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(area);
    return label;
}

} // namespace wizard_style
