#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class ModuleGapTool;
}

namespace velmora {

class ModuleGapTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ModuleGapTool(QWidget* parent = nullptr);
  ~ModuleGapTool() override;

 private:
  void generate();
  void clearFields();

  std::unique_ptr<Ui::ModuleGapTool> ui_;
};

}  // namespace velmora
