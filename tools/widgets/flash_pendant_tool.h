#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class FlashPendantTool;
}

namespace velmora {

class FlashPendantTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FlashPendantTool(QWidget* parent = nullptr);
  ~FlashPendantTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
  void clearFields();

  std::unique_ptr<Ui::FlashPendantTool> ui_;
};

}  // namespace velmora
