#pragma once
// "提取手机旺旺链接（天猫淘宝）": the mobile chat link of a seller account, optionally with an item.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class MobileWangwangLinkTool;
}

namespace velmora {

class MobileWangwangLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MobileWangwangLinkTool(QWidget* parent = nullptr);
  ~MobileWangwangLinkTool() override;

 private:
  void extract();
  void openHelp();

  std::unique_ptr<Ui::MobileWangwangLinkTool> ui_;
};

}  // namespace velmora
