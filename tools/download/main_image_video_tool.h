#pragma once
// "下载主图视频": saves the main-image video of a Taobao or Tmall item as an MP4 file on
// the desktop; the button's caption is the status line.
#include <memory>

#include "core/ui/tool_window.h"

class QTimer;

namespace Ui {
class MainImageVideoDownloadTool;
}

namespace velmora {

class MainImageVideoDownloadTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MainImageVideoDownloadTool(QWidget* parent = nullptr);
  ~MainImageVideoDownloadTool() override;

 private:
  void download();

  std::unique_ptr<Ui::MainImageVideoDownloadTool> ui_;
  QTimer* captionReset_ = nullptr;  // puts the caption back 3 s after a run ends
};

}  // namespace velmora
