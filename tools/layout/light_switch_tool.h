#pragma once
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
  void generate();

  std::unique_ptr<Ui::LightSwitchTool> ui_;
};

}  // namespace velmora
