#pragma once
// "一键下载宝贝主图和颜色主图": saves an item's main and colour pictures into a folder.
#include <memory>

#include "core/ui/tool_window.h"

namespace velmora::ui {
class DownloadPanel;
}

namespace Ui {
class ItemMainImageDownloadTool;
}

namespace velmora {

class ItemMainImageDownloadTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ItemMainImageDownloadTool(QWidget* parent = nullptr);
  ~ItemMainImageDownloadTool() override;

 private:
  void download();
  void clear();

  std::unique_ptr<Ui::ItemMainImageDownloadTool> ui_;
  ui::DownloadPanel* panel_ = nullptr;
};

}  // namespace velmora
