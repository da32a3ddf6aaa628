#pragma once
// "提取手机链接（PC端转换无线）": a desktop address into its mobile address.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class MobileLinkTool;
}

namespace velmora {

class MobileLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MobileLinkTool(QWidget* parent = nullptr);
  ~MobileLinkTool() override;

 private:
  void convert();
  void finish(const std::string& typed, const struct MobileConversion& c);

  std::unique_ptr<Ui::MobileLinkTool> ui_;
};

}  // namespace velmora
