#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
  void clearFields();

  std::unique_ptr<Ui::ModuleGapTool> ui_;
};

}  // namespace velmora
