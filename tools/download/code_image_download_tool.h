#pragma once
// "一键下载代码中的图片到电脑本地（天猫淘宝阿里京东）": saves the platform pictures named in
// pasted code; the window title doubles as the status line during a run.
#include <memory>

#include "core/ui/tool_window.h"

namespace velmora::ui {
class DownloadPanel;
}

namespace Ui {
class CodeImageDownloadTool;
}

namespace velmora {

class CodeImageDownloadTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CodeImageDownloadTool(QWidget* parent = nullptr);
  ~CodeImageDownloadTool() override;

 private:
  void download();

  std::unique_ptr<Ui::CodeImageDownloadTool> ui_;
  ui::DownloadPanel* panel_ = nullptr;
};

}  // namespace velmora
