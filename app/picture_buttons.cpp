/*
 * Paints the window's custom buttons entirely in code, with no image files or style drawing. The
 * constructors store the caption as the button's text and set the cursor, and everything visible
 * comes from the paintEvent overrides. These keep no state of their own: each repaint asks
 * isEnabled() and, except for the logo, underMouse(), so enabling or disabling a button is enough
 * to change its look. Disabled means "selected" for category and page buttons but "not available"
 * for launcher tiles.
 */
#include "app/picture_buttons.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

const QColor kAccent(0xE8, 0x4A, 0x3C);

// Takes the font by value, so the widget's own font stays unchanged. Sizes are in pixels because
// the text must fit boxes laid out in pixels.
QFont sized(QFont f, int px, bool bold = false) {
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

}  // namespace

CategoryButton::CategoryButton(const QString& glyph, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
  setText(caption);
  setCursor(Qt::PointingHandCursor);
}

void CategoryButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool selected = !isEnabled();
  // Requiring isEnabled() keeps the hover tint off the selected button, which still lies under the
  // mouse just after a click.
  const bool hover = underMouse() && isEnabled();
  if (selected) {
    p.fillRect(rect(), QColor(255, 255, 255, 38));
    p.fillRect(QRect(0, 0, 4, height()), kAccent);
  } else if (hover) {
    p.fillRect(rect(), QColor(255, 255, 255, 20));
  }
  const QColor ink = selected ? QColor(Qt::white) : QColor(0xC9, 0xD1, 0xE0);
  // Centred vertically: at the hinted height of 36 the top is 36 / 2 - 9 = 9, so the badge covers
  // 9 to 27. It ends at x = 36, leaving 8 px before the caption at 44.
  QRectF badge(18, height() / 2.0 - 9, 18, 18);
  p.setPen(Qt::NoPen);
  p.setBrush(selected ? kAccent : QColor(255, 255, 255, 40));
  p.drawRoundedRect(badge, 4, 4);
  // The badge was filled with Qt::NoPen; without a real pen here the glyph would not be drawn.
  p.setPen(Qt::white);
  p.setFont(sized(font(), 11, true));
  p.drawText(badge, Qt::AlignCenter, glyph_);
  p.setPen(ink);
  p.setFont(sized(font(), 13, selected));
  p.drawText(QRect(44, 0, width() - 44, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

GlyphButton::GlyphButton(Kind kind, const QString& text, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
}

void GlyphButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, so a 1 px outline centred on this path stays inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool hover = underMouse() && isEnabled();
  if (kind_ == Kind::Page) {
    // Disabled marks the page shown.
    const bool selected = !isEnabled();
    p.setPen(selected ? kAccent : QColor(0xB8, 0xBF, 0xCC));
    p.setBrush(selected ? kAccent : (hover ? QColor(0xFF, 0xEE, 0xEC) : QColor(Qt::white)));
    p.drawEllipse(r);
    p.setPen(selected ? QColor(Qt::white) : QColor(0x55, 0x5E, 0x70));
    p.setFont(sized(font(), 10, true));
    p.drawText(rect(), Qt::AlignCenter, text());
    return;
  }
  // Only the close button turns to the accent colour under the mouse; the other symbols just
  // darken.
  const QColor ink = hover ? (kind_ == Kind::Close ? kAccent : QColor(0x22, 0x2A, 0x38)) : QColor(0x6B, 0x74, 0x85);
  QPen pen(ink, 1.6);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const qreal w = width(), h = height();
  switch (kind_) {
    case Kind::Menu:
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(3, 4 + i * 3.5), QPointF(w - 3, 4 + i * 3.5));
      break;
    case Kind::Minimise: p.drawLine(QPointF(3, h / 2 + 1), QPointF(w - 3, h / 2 + 1)); break;
    case Kind::Close:
      p.drawLine(QPointF(3.5, 3.5), QPointF(w - 3.5, h - 3.5));
      p.drawLine(QPointF(w - 3.5, 3.5), QPointF(3.5, h - 3.5));
      break;
    case Kind::Help:
      // The round badge replaces the stroke pen set above, so ink has no effect on this kind.
      p.setPen(Qt::NoPen);
      p.setBrush(hover ? kAccent : QColor(255, 255, 255, 90));
      p.drawEllipse(r);
      p.setPen(Qt::white);
      p.setFont(sized(font(), 9, true));
      p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
      break;
    case Kind::Video: {
      // A film frame with a play mark.
      p.drawRoundedRect(QRectF(1.5, 2, w - 3, h - 4), 2.5, 2.5);
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      // The extra 0.5 balances the triangle: its corners average to cx - 0.5, which is exactly w /
      // 2. For w = 20, x is 8, 8 and 14, averaging 10.
      const qreal cx = w / 2 + 0.5, cy = h / 2;
      const QPointF play[] = {{cx - 2.5, cy - 3.5}, {cx - 2.5, cy + 3.5}, {cx + 3.5, cy}};
      p.drawPolygon(play, 3);
      break;
    }
    // Page buttons have already returned above; the case keeps the switch complete.
    case Kind::Page: break;
  }
}

LauncherTile::LauncherTile(const QString& shortName, QColor accent, QWidget* parent)
    : QAbstractButton(parent), accent_(accent) {
  setText(shortName);
  setCursor(Qt::PointingHandCursor);
  // paintEvent places the badge and texts at absolute coordinates for this size, so both must
  // change together.
  setFixedSize(100, 100);
}

void LauncherTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool enabled = isEnabled();
  const bool hover = underMouse() && enabled;
  // Grey replaces the tool's colour before anything is drawn, so the badge gradient below needs no
  // disabled case.
  const QColor accent = enabled ? accent_ : QColor(0xB5, 0xBA, 0xC4);
  QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
  p.setPen(QPen(hover ? accent : QColor(0xE1, 0xE5, 0xEC), hover ? 1.5 : 1));
  p.setBrush(hover ? QColor(0xFF, 0xFB, 0xFA) : QColor(Qt::white));
  p.drawRoundedRect(card, 8, 8);

  // The badge: the name's first character on the tool's colour.
  QRectF badge(30, 12, 40, 40);
  QLinearGradient g(badge.topLeft(), badge.bottomRight());
  g.setColorAt(0, accent.lighter(118));
  g.setColorAt(1, accent);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(badge, 10, 10);
  p.setPen(Qt::white);
  p.setFont(sized(font(), 20, true));
  p.drawText(badge, Qt::AlignCenter, text().left(1));

  p.setPen(enabled ? QColor(0x2B, 0x33, 0x42) : QColor(0x9A, 0xA0, 0xAB));
  QFont f = sized(font(), 12, false);
  p.setFont(f);
  QRect label(4, 56, 92, 40);
  p.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
  if (!enabled) {
    p.setFont(sized(font(), 9));
    p.setPen(QColor(0xA8, 0xAE, 0xB8));
    // This line starts at y = 84, inside the label box that runs from 56 to 96, so a disabled
    // tile's name has 28 px before the two overlap.
    p.drawText(QRect(0, 84, 100, 14), Qt::AlignHCenter, QStringLiteral("开发中"));
  }
}

LogoButton::LogoButton(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

void LogoButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Only the horizontal position follows the width; the rows are fixed and the last ends at y =
  // 107, so a lower button would cut off the subtitle.
  QRectF mark(width() / 2.0 - 24, 18, 48, 48);
  QLinearGradient g(mark.topLeft(), mark.bottomRight());
  g.setColorAt(0, QColor(0xFF, 0x7A, 0x59));
  g.setColorAt(1, kAccent);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(mark, 12, 12);
  p.setPen(Qt::white);
  p.setFont(sized(font(), 28, true));
  p.drawText(mark, Qt::AlignCenter, QStringLiteral("V"));
  p.setFont(sized(font(), 14, true));
  p.drawText(QRect(0, 72, width(), 20), Qt::AlignCenter, QStringLiteral("Velmora"));
  p.setFont(sized(font(), 11));
  p.setPen(QColor(0xC9, 0xD1, 0xE0));
  p.drawText(QRect(0, 91, width(), 16), Qt::AlignCenter, QStringLiteral("装修助手"));
}

}  // namespace velmora
