#pragma once
#include <memory>

#include "core/ui/tool_window.h"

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
  void generate();
  void checkSpeed(const QString& text);

  std::unique_ptr<Ui::FrameAnimationTool> ui_;
};

}  // namespace velmora
