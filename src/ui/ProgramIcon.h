#pragma once

#include <QIcon>
#include <QImage>
#include <array>

// The program's icon is its mark, the picture "header-logo", drawn at each size asked for.

// The icon of every window (QApplication::setWindowIcon), sharp at any size.
QIcon ProgramIcon();

// The sizes of the Windows icon file of the executable, the installer and the shortcut.
inline constexpr std::array<int, 4> kProgramIconFileSizes{16, 32, 48, 256};

// The mark drawn `size` pixels square on a transparent ground (ARGB32, not premultiplied).
QImage ProgramIconImage(int size);
