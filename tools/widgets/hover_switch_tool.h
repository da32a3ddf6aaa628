#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class HoverSwitchTool;
}

namespace velmora {

class HoverSwitchTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit HoverSwitchTool(QWidget* parent = nullptr);
  ~HoverSwitchTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
  void updateCaptions(const QString& height);

  std::unique_ptr<Ui::HoverSwitchTool> ui_;
};

}  // namespace velmora
