#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class LightSwitchTool;
}

namespace velmora {

class LightSwitchTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit LightSwitchTool(QWidget* parent = nullptr);
  ~LightSwitchTool() override;

 private:
  void showSizeHint();
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::LightSwitchTool> ui_;
};

}  // namespace velmora
