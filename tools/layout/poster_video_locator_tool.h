#pragma once
#include <QPointer>
#include <memory>

#include "core/ui/live_preview.h"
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadPoster();
  void posterLoaded(const QImage& picture);
  void sizeVideoBox();
  void positionChanged(QLineEdit* field, int fallback);
  void restyleAddress();
  void toggleAutoplay(bool on);
  void previewVideo();
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::PosterVideoLocatorTool> ui_;
  ui::PictureLoader* loader_;
  QLabel* videoBox_;
};

}  // namespace velmora
