#pragma once
// "无线详情下载（仅限天猫，暂不支持淘宝）": saves the pictures of a Tmall item's mobile
// description; the action button's caption is the progress line.
#include <memory>

#include "core/ui/tool_window.h"

namespace velmora::ui {
class DownloadPanel;
}

namespace Ui {
class WirelessDetailDownloadTool;
}

namespace velmora {

class WirelessDetailDownloadTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit WirelessDetailDownloadTool(QWidget* parent = nullptr);
  ~WirelessDetailDownloadTool() override;

 private:
  void download();

  std::unique_ptr<Ui::WirelessDetailDownloadTool> ui_;
  ui::DownloadPanel* panel_ = nullptr;
};

}  // namespace velmora
