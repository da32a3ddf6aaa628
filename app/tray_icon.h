#pragma once
// The program's own icon, drawn rather than shipped: the tray, the windows and the
// 16 x 16 picture of the hidden png button use it.
#include <QIcon>
#include <QPixmap>

namespace velmora {

QPixmap velmoraIconPixmap(int size);
QIcon velmoraIcon();

}  // namespace velmora
