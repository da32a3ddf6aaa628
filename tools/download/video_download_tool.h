#pragma once
// "下载主图视频" and "下载淘宝视频（主图视频）": saves one video of the cloud video service
// as an MP4 file on the desktop, found on an item page or given by its share address;
// the button's caption is the status line.
#include <QString>

#include "core/ui/tool_window.h"

class QLineEdit;

namespace velmora {

namespace ui {
class DownloadPanel;
}

// Where the video's address comes from: the two catalogue rows of this window.
enum class VideoSource { ItemPage, ShareAddress };

class VideoDownloadTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit VideoDownloadTool(VideoSource source, QWidget* parent = nullptr);
  ~VideoDownloadTool() override;

 private:
  void downloadFromItem();
  void downloadShared();

  VideoSource source_;
  QLineEdit* address_ = nullptr;
  ui::DownloadPanel* panel_ = nullptr;
};

}  // namespace velmora
