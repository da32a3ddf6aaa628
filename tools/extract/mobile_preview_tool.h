#pragma once
// "电脑PC端查看预览无线页面（天猫淘宝京东）": the mobile page of an address in a phone frame, in the browser.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class MobilePreviewTool;
}

namespace velmora {

class MobilePreviewTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MobilePreviewTool(QWidget* parent = nullptr);
  ~MobilePreviewTool() override;

 private:
  void preview();
  void present(const struct MobileConversion& c);

  std::unique_ptr<Ui::MobilePreviewTool> ui_;
};

}  // namespace velmora
