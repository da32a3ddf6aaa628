#pragma once
// "PC旺旺链接转换无线旺旺链接": a desktop Wangwang link into the mobile chat link.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class WangwangLinkConvertTool;
}

namespace velmora {

class WangwangLinkConvertTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit WangwangLinkConvertTool(QWidget* parent = nullptr);
  ~WangwangLinkConvertTool() override;

 private:
  void convert();

  std::unique_ptr<Ui::WangwangLinkConvertTool> ui_;
};

}  // namespace velmora
