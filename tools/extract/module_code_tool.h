#pragma once
// "一键提取自定义模块代码（天猫淘宝）": one row per shop module; a click copies its code.
#include <memory>

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class ModuleCodeTool;
}

namespace velmora {

class ModuleCodeTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ModuleCodeTool(QWidget* parent = nullptr);
  ~ModuleCodeTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::ModuleCodeTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
};

}  // namespace velmora
