#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::MultiLayerEaseTool> ui_;
};

}  // namespace velmora
