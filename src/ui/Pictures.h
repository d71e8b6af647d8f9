#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;

// The program's pictures: SVG drawings in the resources, ":/pictures/<name>.svg", each drawn at
// the size of the place it goes (its natural size). Names, places and natural sizes:
//   wizard left panel (leftPanel), 120 wide:  panel-register 120x80 (registerPicture),
//     panel-network 120x60 (networkPicture), panel-settings 120x60 (settingsPicture),
//     panel-pharmacy 120x76 (pharmacyPicture)
//   page 2, serialLabelPicture beside the register grid: register-serial-label 240x300
//   page 3: switch 200x100 ("Modem veya Ethernet Swich"), cable 200x100 ("Ethernet Kablosu"),
//     register-iwe280, register-ide280, register-move5000f, 150x140 each
//   page 4: parameter-loading 496x366          page 5: pos-settings-menu 496x340
//   page 6: pos-settings-password 496x340      pages 7 and 8: parameter-loading-menu 496x310
//   page 9: device-connection-settings 496x310 page 10: ethernet-settings 496x196
//   page 12: completed 496x310
//   header strips of the login and connection settings forms: header-logo 48x48 on both, beside
//     it header-login 48x48 (login) or header-database 48x48 (connection settings)
namespace pictures {

// The resource path of the picture `name`.
QString Path(const QString& name);

// The size the picture is drawn for; empty when there is no such picture.
QSize NaturalSize(const QString& name);

// The picture rendered as large as fits into `size` with its proportions kept, on a transparent
// ground, sharp at `devicePixelRatio`. A missing picture gives a null pixmap.
QPixmap Render(const QString& name, const QSize& size, qreal devicePixelRatio = 1.0);

// Shows the picture in `label`, fitted to the label's size and centred. It is rendered when the
// label is first shown, so that building a form with many pictures stays quick.
void Show(QLabel* label, const QString& name);

} // namespace pictures
