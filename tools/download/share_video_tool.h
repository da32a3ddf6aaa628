#pragma once
// "下载淘宝视频（主图视频）": saves a video of the cloud video service, given its share
// address, as an MP4 file on the desktop; the button's caption is the status line.
#include <memory>

#include "core/ui/tool_window.h"

class QTimer;

namespace Ui {
class ShareVideoDownloadTool;
}

namespace velmora {

class ShareVideoDownloadTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ShareVideoDownloadTool(QWidget* parent = nullptr);
  ~ShareVideoDownloadTool() override;

 private:
  void download();

  std::unique_ptr<Ui::ShareVideoDownloadTool> ui_;
  QTimer* captionReset_ = nullptr;  // puts the caption back 3 s after a run ends
};

}  // namespace velmora
