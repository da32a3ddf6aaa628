#pragma once
// "开关灯": six linked pictures; pointing at one dims the other five.
#include <memory>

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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::LightSwitchTool> ui_;
};

}  // namespace velmora
