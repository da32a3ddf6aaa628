#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"
#include "tools/widgets/frame_animation.h"

namespace Ui {
class FrameAnimationTool;
}

namespace velmora {

class FrameAnimationTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FrameAnimationTool(QWidget* parent = nullptr);
  ~FrameAnimationTool() override;

 private:
  FrameAnimationInputs inputs() const;
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
  void checkSpeed(const QString& text);

  std::unique_ptr<Ui::FrameAnimationTool> ui_;
};

}  // namespace velmora
