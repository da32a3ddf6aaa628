#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class LayeredBackgroundTool;
}

namespace velmora {

class LayeredBackgroundTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit LayeredBackgroundTool(QWidget* parent = nullptr);
  ~LayeredBackgroundTool() override;

 private:
  int screens() const;
  void showScreens();
  void clearScreens();
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::LayeredBackgroundTool> ui_;
};

}  // namespace velmora
