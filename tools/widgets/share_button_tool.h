#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class ShareButtonTool;
}

namespace velmora {

class ShareButtonTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ShareButtonTool(QWidget* parent = nullptr);
  ~ShareButtonTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::ShareButtonTool> ui_;
};

}  // namespace velmora
