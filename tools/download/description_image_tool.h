#pragma once
// "一键下载描述图片": saves the pictures of an item's description; the action button's
// caption doubles as the status line.
#include <memory>

#include "core/ui/tool_window.h"

class QTimer;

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
  void resetCaption();

  std::unique_ptr<Ui::DescriptionImageDownloadTool> ui_;
  QTimer* captionReset_ = nullptr;  // puts the caption back 3 s after a run ends
};

}  // namespace velmora
