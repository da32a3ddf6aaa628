#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class ScrollBoxTool;
}

namespace velmora {

class ScrollBoxTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ScrollBoxTool(QWidget* parent = nullptr);
  ~ScrollBoxTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::ScrollBoxTool> ui_;
};

}  // namespace velmora
