#pragma once
// A picture at 1:1 from its top-left corner in a scrolling view. Only the exposed part of
// the one picture is painted each time (no pixmap of the whole picture), so pictures
// taller than the window system's 32,767-pixel limit show as well.
#include <QAbstractScrollArea>
#include <QImage>

namespace velmora::ui {

class PictureView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);

  // Shares the picture (QImage is implicitly shared: no copy) and scrolls to the top.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  // Where the view's top-left corner lies in the picture.
  QPoint scrollOffset() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateScrollBars();
  QImage picture_;
};

}  // namespace velmora::ui
