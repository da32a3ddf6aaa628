#pragma once
// "鼠标经过交互切换": two groups of pictures that switch as the mouse passes the handles.
#include <memory>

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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void updateCaptions(const QString& height);

  std::unique_ptr<Ui::HoverSwitchTool> ui_;
};

}  // namespace velmora
