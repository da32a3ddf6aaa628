#pragma once
// "一键下载描述图片": saves the pictures of an item's description; the action button's
// caption doubles as the status line.
#include <memory>

#include "core/ui/tool_window.h"

namespace velmora::ui {
class DownloadPanel;
}

namespace Ui {
class DescriptionImageDownloadTool;
}

namespace velmora {

class DescriptionImageDownloadTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit DescriptionImageDownloadTool(QWidget* parent = nullptr);
  ~DescriptionImageDownloadTool() override;

 private:
  void download();

  std::unique_ptr<Ui::DescriptionImageDownloadTool> ui_;
  ui::DownloadPanel* panel_ = nullptr;
};

}  // namespace velmora
