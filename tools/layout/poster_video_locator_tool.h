#pragma once
// "海报视频定位器": a video dragged into place on a poster shown at its real size.
#include <QPointer>
#include <memory>

#include "core/ui/tool_window.h"

class QLabel;

namespace Ui {
class PosterVideoLocatorTool;
}

namespace velmora {

namespace ui {
class PictureLoader;
}

class PosterVideoLocatorTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit PosterVideoLocatorTool(QWidget* parent = nullptr);
  ~PosterVideoLocatorTool() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void loadPoster();
  void posterLoaded(const QImage& picture);
  void sizeVideoBox();
  void positionChanged(QLineEdit* field, int fallback);
  void restyleAddress();
  void toggleAutoplay(bool on);
  void previewVideo();
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::PosterVideoLocatorTool> ui_;
  ui::PictureLoader* loader_;
  QLabel* videoBox_;
};

}  // namespace velmora
