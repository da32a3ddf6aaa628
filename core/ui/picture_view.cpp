/*
 * Paints a picture through two scroll bars whose values are the offset into it. setPicture() and
 * resizeEvent() refit the bars' ranges to the picture and the viewport, and paintEvent() maps the
 * exposed rectangle through the offset to the part to draw.
 */
#include "core/ui/picture_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace velmora::ui {

PictureView::PictureView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  horizontalScrollBar()->setSingleStep(40);
  verticalScrollBar()->setSingleStep(40);
}

void PictureView::setPicture(const QImage& picture) {
  picture_ = picture;
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  updateScrollBars();
  viewport()->update();
}

QPoint PictureView::scrollOffset() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PictureView::updateScrollBars() {
  const QSize area = viewport()->size();
  // A picture 1500 wide in a viewport 600 wide scrolls from 0 to 900; one that fits gets the range
  // 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(0, picture_.width() - area.width()));
  verticalScrollBar()->setRange(0, std::max(0, picture_.height() - area.height()));
  horizontalScrollBar()->setPageStep(area.width());
  verticalScrollBar()->setPageStep(area.height());
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void PictureView::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(viewport());
  // Viewport coordinates stay small; the offset into the picture carries the scrolling.
  const QRect exposed = event->rect();
  // With a vertical offset of 300, exposed rows 0 to 99 read picture rows 300 to 399; the
  // intersection cuts off what lies past the picture's edges.
  const QRect source = exposed.translated(scrollOffset()).intersected(picture_.rect());
  if (source.isEmpty()) return;
  painter.drawImage(source.topLeft() - scrollOffset(), picture_, source);
}

}  // namespace velmora::ui
