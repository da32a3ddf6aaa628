#pragma once
// "逐帧循环动画": a list of pictures shown one a frame, looping.
#include <memory>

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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void checkSpeed(const QString& text);

  std::unique_ptr<Ui::FrameAnimationTool> ui_;
};

}  // namespace velmora
