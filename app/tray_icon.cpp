/*
 * Draws the icon at a requested pixel size, with the shapes scaled as fractions of that size, and
 * gathers six such drawings into one QIcon so that Qt can choose a fitting one.
 */
#include "app/tray_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

QPixmap velmoraIconPixmap(int size) {
  QPixmap pm(size, size);
  // A new QPixmap starts with undefined pixels; without this the corners outside the rounded tile
  // would show them.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  // A red rounded tile with a white "V" and a small gold spark: readable at 16 pixels.
  QLinearGradient g(0, 0, 0, s);
  g.setColorAt(0, QColor(0xF0, 0x5B, 0x4D));
  g.setColorAt(1, QColor(0xC9, 0x33, 0x27));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
  QPainterPath v;
  v.moveTo(s * 0.20, s * 0.24);
  v.lineTo(s * 0.50, s * 0.80);
  v.lineTo(s * 0.80, s * 0.24);
  // The 1.6 floor takes over below about 11.4 pixels; at 16 the stroke is 2.24 wide.
  QPen pen(Qt::white, qMax<qreal>(1.6, s * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(v);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xD2, 0x4A));
  p.drawEllipse(QPointF(s * 0.80, s * 0.20), s * 0.09, s * 0.09);
  return pm;
}

QIcon velmoraIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(velmoraIconPixmap(size));
  return icon;
}

}  // namespace velmora
