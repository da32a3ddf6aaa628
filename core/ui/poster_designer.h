#pragma once
// A poster shown at its natural size in a 1000 × 500 viewport with its own scroll bars,
// and boxes the user drags over it to place things (a video, a layer, its buttons).
// Positions are in poster pixels: a box's top-left relative to the poster's.
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QScrollBar;

namespace velmora::ui {

class PictureLoader;

class PosterDesigner : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kViewportWidth = 1000;
  static constexpr int kViewportHeight = 500;
  static constexpr int kBarThickness = 16;

  explicit PosterDesigner(QWidget* parent = nullptr);

  // Draws the picture at (0, 0) on a canvas of its size, scrolls back to the corner and
  // sets the bars' ranges.
  void setPoster(const QImage& picture);
  // Resizes the canvas alone (a typed poster size); the picture stays as drawn.
  void setCanvasSize(const QSize& size);
  QSize canvasSize() const;
  const QImage& poster() const { return poster_; }

  // A box on the canvas that the left mouse button drags. It reports while it moves and
  // once when the button is released.
  QLabel* addBox(const QString& objectName, const QString& toolTip);

  // Shows the loader's progress and failures on the status line under the viewport.
  void showLoads(PictureLoader* loader);

  QScrollBar* horizontalBar() const { return horizontal_; }
  QScrollBar* verticalBar() const { return vertical_; }
  QLabel* statusLine() const { return status_; }

  // The scroll bar rule: a canvas wider than what the viewport shows beside the bar
  // scrolls by the difference; otherwise the bar is disabled with maximum 1.
  static int barMaximum(int canvas, int viewport, bool* enabled = nullptr);

 signals:
  void boxMoving(QLabel* box, QPoint topLeft);
  void boxDropped(QLabel* box, QPoint topLeft);

 private:
  void updateBars();
  void placeCanvas();

  QWidget* viewport_;
  QLabel* canvas_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  QWidget* corner_;
  QLabel* status_;
  QImage poster_;
  QLabel* dragged_ = nullptr;
  QPoint grab_;
};

}  // namespace velmora::ui
