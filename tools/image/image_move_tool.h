#pragma once
// "淘宝图片搬家转换工具（配合淘宝助理）": picture addresses replaced by short links, off
// the GUI thread, with a progress bar counting the addresses.
#include "tools/image/code_repair_tool_window.h"

class QProgressBar;

namespace velmora {

class ImageMoveTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit ImageMoveTool(QWidget* parent = nullptr);

 protected:
  void run() override;

 private:
  QProgressBar* progress_ = nullptr;
};

}  // namespace velmora
