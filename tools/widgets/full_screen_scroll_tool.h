#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"
#include "tools/widgets/full_screen_scroll.h"

namespace Ui {
class FullScreenScrollTool;
}

namespace velmora {

class FullScreenScrollTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FullScreenScrollTool(QWidget* parent = nullptr);
  ~FullScreenScrollTool() override;

 private:
  FullScreenScrollInputs inputs() const;
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
  void clearFields();

  std::unique_ptr<Ui::FullScreenScrollTool> ui_;
};

}  // namespace velmora
