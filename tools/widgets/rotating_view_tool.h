#pragma once
// "鼠滑切换视图": a product view that turns with the mouse across seven angle pictures.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class RotateViewTool;
}

namespace velmora {

class RotatingViewTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit RotatingViewTool(QWidget* parent = nullptr);
  ~RotatingViewTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::RotateViewTool> ui_;
};

}  // namespace velmora
