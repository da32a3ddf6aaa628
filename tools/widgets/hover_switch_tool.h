#pragma once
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
  void generate();
  void updateCaptions(const QString& height);

  std::unique_ptr<Ui::HoverSwitchTool> ui_;
};

}  // namespace velmora
