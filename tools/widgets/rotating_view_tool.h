#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class RotateViewTool;
}

namespace velmora {

class RotateViewTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit RotateViewTool(QWidget* parent = nullptr);
  ~RotateViewTool() override;

 private:
  void generate();

  std::unique_ptr<Ui::RotateViewTool> ui_;
};

}  // namespace velmora
