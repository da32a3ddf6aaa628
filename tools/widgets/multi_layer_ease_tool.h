#pragma once
// "鼠滑多层缓动": a full-width poster whose picture layers glide with the mouse.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class MultiLayerEaseTool;
}

namespace velmora {

class MultiLayerEaseTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MultiLayerEaseTool(QWidget* parent = nullptr);
  ~MultiLayerEaseTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::MultiLayerEaseTool> ui_;
};

}  // namespace velmora
