#pragma once
// "提取店铺和宝贝二维码链接（天猫淘宝通用）": the QR-code image address of a shop or item.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class QrCodeLinkTool;
}

namespace velmora {

class QrCodeLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit QrCodeLinkTool(QWidget* parent = nullptr);
  ~QrCodeLinkTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::QrCodeLinkTool> ui_;
};

}  // namespace velmora
