#pragma once
// The landing-page cutter: downloads a whole campaign page once, shows it at 1:1 and
// writes its head image and custom area as BMP files.
#include <QImage>

#include "core/ui/tool_window.h"
#include "tools/image/landing_page.h"

class QLineEdit;
class QPushButton;

namespace velmora {

namespace ui {
class PictureView;
}

class LandingPageSplitTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit LandingPageSplitTool(QWidget* parent = nullptr);

  const QImage& picture() const { return picture_; }

 private:
  void load();
  void cut();
  QString folderName() const;

  QLineEdit* address_ = nullptr;
  QLineEdit* fields_[8] = {};
  QLineEdit* folder_ = nullptr;
  QLineEdit* marker_ = nullptr;
  QPushButton* loadButton_ = nullptr;
  QPushButton* cutButton_ = nullptr;
  ui::PictureView* view_ = nullptr;

  // What the last successful load left: the decoded picture and the region numbers read
  // when it started. A cut job shares the picture; nothing writes to it.
  QImage picture_;
  LandingRegions regions_;
};

}  // namespace velmora
