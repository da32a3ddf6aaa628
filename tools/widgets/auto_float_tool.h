#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class AutoFloatTool;
}

namespace velmora {

class AutoFloatTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit AutoFloatTool(QWidget* parent = nullptr);
  ~AutoFloatTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::AutoFloatTool> ui_;
};

}  // namespace velmora
