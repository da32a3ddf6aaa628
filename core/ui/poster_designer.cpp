/*
 * Moves a poster label about under a fixed viewport with two hand-placed scroll bars, and lets
 * boxes on that label be dragged. A bar's valueChanged leads to placeCanvas(), which shifts the
 * canvas by the negated bar values. Boxes are children of the canvas, so they travel with the
 * poster and their pos() is already in poster pixels. setPoster() and setCanvasSize() resize the
 * canvas and refit the bars through updateBars(). One drag at a time is held in dragged_ and
 * grab_, shared by the handlers addBox() installs.
 */
#include "core/ui/poster_designer.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/ui/event_hook.h"
#include "core/ui/picture_loader.h"

namespace velmora::ui {

PosterDesigner::PosterDesigner(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  viewport_ = new QWidget(this);
  viewport_->setObjectName(QStringLiteral("海报图片框"));
  viewport_->setFixedSize(kViewportWidth, kViewportHeight);
  viewport_->setAutoFillBackground(true);
  QPalette p = viewport_->palette();
  p.setColor(QPalette::Window, QColor(0xe8, 0xe8, 0xe8));
  viewport_->setPalette(p);
  layout->addWidget(viewport_);

  canvas_ = new QLabel(viewport_);
  canvas_->setObjectName(QStringLiteral("海报画板"));
  canvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas_->setGeometry(0, 0, 1920, 500);

  // The bars lie inside the viewport, along its right and bottom edges.
  horizontal_ = new QScrollBar(Qt::Horizontal, viewport_);
  horizontal_->setObjectName(QStringLiteral("横向滚动条1"));
  horizontal_->setGeometry(0, kViewportHeight - kBarThickness, kViewportWidth - kBarThickness, kBarThickness);
  horizontal_->setToolTip(QStringLiteral("左右拖动滚动条查看图片"));
  vertical_ = new QScrollBar(Qt::Vertical, viewport_);
  vertical_->setObjectName(QStringLiteral("纵向滚动条2"));
  vertical_->setGeometry(kViewportWidth - kBarThickness, 0, kBarThickness, kViewportHeight - kBarThickness);
  vertical_->setToolTip(QStringLiteral("上下拖动滚动条查看图片"));
  // The square where the bars meet hides the poster's corner, as a scroll area does.
  auto* corner = new QWidget(viewport_);
  corner->setGeometry(kViewportWidth - kBarThickness, kViewportHeight - kBarThickness, kBarThickness, kBarThickness);
  corner->setAutoFillBackground(true);
  corner_ = corner;
  connect(horizontal_, &QScrollBar::valueChanged, this, &PosterDesigner::placeCanvas);
  connect(vertical_, &QScrollBar::valueChanged, this, &PosterDesigner::placeCanvas);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("海报状态标签"));
  status_->setStyleSheet(QStringLiteral("color:#777;"));
  layout->addWidget(status_);
  layout->addStretch();
  // Comes last because it needs the canvas, both bars and the corner to exist.
  updateBars();
}

int PosterDesigner::barMaximum(int canvas, int viewport, bool* enabled) {
  // For a canvas 1920 wide, shown is 1000 - 16 = 984 and the maximum 1920 - 984 = 936, which
  // brings the poster's last column right up to the vertical bar. A canvas of exactly 984 does not
  // scroll.
  const int shown = viewport - kBarThickness;
  const bool scrolls = canvas > shown;
  if (enabled) *enabled = scrolls;
  return scrolls ? canvas - shown : 1;
}

void PosterDesigner::updateBars() {
  bool on = false;
  horizontal_->setMaximum(barMaximum(canvas_->width(), kViewportWidth, &on));
  horizontal_->setEnabled(on);
  vertical_->setMaximum(barMaximum(canvas_->height(), kViewportHeight, &on));
  vertical_->setEnabled(on);
  // Bars, corner and canvas are siblings in the viewport, so stacking order decides whether the
  // poster covers them.
  horizontal_->raise();
  vertical_->raise();
  corner_->raise();
}

void PosterDesigner::placeCanvas() { canvas_->move(-horizontal_->value(), -vertical_->value()); }

void PosterDesigner::setPoster(const QImage& picture) {
  poster_ = picture;
  // A null picture gives an empty pixmap and a 0 × 0 canvas, which disables both bars.
  canvas_->setPixmap(QPixmap::fromImage(picture));
  canvas_->resize(picture.size());
  horizontal_->setValue(0);
  vertical_->setValue(0);
  // Called outright, since a bar that already stood at 0 emits no valueChanged.
  placeCanvas();
  updateBars();
}

void PosterDesigner::setCanvasSize(const QSize& size) {
  // A negative side becomes 0: (-5, 300) gives (0, 300).
  canvas_->resize(size.expandedTo(QSize(0, 0)));
  updateBars();
  // Follows updateBars(), which may have pulled a bar's value down to a smaller maximum.
  placeCanvas();
}

QSize PosterDesigner::canvasSize() const { return canvas_->size(); }

QLabel* PosterDesigner::addBox(const QString& objectName, const QString& toolTip) {
  auto* box = new QLabel(canvas_);
  box->setObjectName(objectName);
  box->setToolTip(toolTip);
  box->setCursor(Qt::SizeAllCursor);
  box->setAlignment(Qt::AlignCenter);
  // Only while the box lies on this canvas (a window may move it elsewhere).
  QPointer<PosterDesigner> self(this);
  // self turns null once the designer is destroyed. Each handler asks mine() before it touches a
  // member, so a box that lives on under another parent never reaches a dead designer.
  auto mine = [self, box] { return self && box->parentWidget() == self->canvas_; };
  onEvent(box, QEvent::MouseButtonPress, [this, box, mine](QEvent* event) {
    if (!mine() || !isLeftButton(event)) return false;
    dragged_ = box;
    // Kept in the box's own coordinates. Grabbed at (5, 5) with the box at (100, 40), a move event
    // at (8, 5) puts the box at (103, 40).
    grab_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    box->raise();
    return true;
  });
  onEvent(box, QEvent::MouseMove, [this, box, mine](QEvent* event) {
    if (!mine() || dragged_ != box) return false;
    // The grab point stays under the cursor, wherever the box has got to.
    box->move(box->pos() + static_cast<QMouseEvent*>(event)->position().toPoint() - grab_);
    emit boxMoving(box, box->pos());
    return true;
  });
  onEvent(box, QEvent::MouseButtonRelease, [this, box, mine](QEvent* event) {
    // Letting go of another button in mid-drag does not end the drag.
    if (!mine() || dragged_ != box || !isLeftButton(event)) return false;
    dragged_ = nullptr;
    emit boxDropped(box, box->pos());
    return true;
  });
  // A child added to a parent that is already visible stays hidden until it is shown.
  box->show();
  return box;
}

void PosterDesigner::showLoads(PictureLoader* loader) {
  // status_ is the context object, so these connections end with the label even if the loader
  // lives on.
  connect(loader, &PictureLoader::started, status_, [this] { status_->setText(PictureLoader::loadingText()); });
  connect(loader, &PictureLoader::failed, status_, [this](const QString& why) { status_->setText(why); });
  connect(loader, &PictureLoader::loaded, status_, [this](const QImage& picture) {
    status_->setText(QStringLiteral("图片已载入：%1 × %2").arg(picture.width()).arg(picture.height()));
  });
}

}  // namespace velmora::ui
