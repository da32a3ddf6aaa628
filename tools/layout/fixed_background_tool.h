#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class FixedBackgroundTool;
}

namespace velmora {

class FixedBackgroundTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FixedBackgroundTool(QWidget* parent = nullptr);
  ~FixedBackgroundTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::FixedBackgroundTool> ui_;
};

}  // namespace velmora
