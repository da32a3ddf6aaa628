#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::RotateViewTool> ui_;
};

}  // namespace velmora
