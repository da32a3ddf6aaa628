#pragma once
// "消除模块间隙": the seller's code in a module without the gaps above and below it.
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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void clearFields();

  std::unique_ptr<Ui::ModuleGapTool> ui_;
};

}  // namespace velmora
