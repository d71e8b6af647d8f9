#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The look shared by the wizard's pages: Arial texts in one dark grey.
namespace wizard_style {

inline const QColor TextColour(0x42, 0x45, 0x4A);

// The size of a page: the window's upper area right of the left panel.
inline constexpr int PageWidth = 520;
inline constexpr int PageHeight = 422;

// A page heading: bold 21 pixels, or 16 on the agreement and register list pages.
QLabel* Heading(QWidget* page, const QString& text, int pixelSize = 21);

// A word-wrapped body text of 13 pixels inside `area`.
QLabel* Body(QWidget* page, const QString& text, const QRect& area, bool bold = true);

// A picture place, filled with a picture of the project's resources (see Pictures).
QLabel* Picture(QWidget* page, const char* name, const QRect& area, const QString& picture);

// A caption centred under a picture.
QLabel* Caption(QWidget* page, const QString& text, const QRect& area);

} // namespace wizard_style
