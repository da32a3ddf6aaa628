#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class SignFullScreenTool;
}

namespace velmora {

class SignFullScreenTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit SignFullScreenTool(QWidget* parent = nullptr);
  ~SignFullScreenTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::SignFullScreenTool> ui_;
};

}  // namespace velmora
