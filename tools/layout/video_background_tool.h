#pragma once
// "全屏透明视频背景": a video behind a transparent linked picture, full width.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class VideoBackgroundTool;
}

namespace velmora {

class VideoBackgroundTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit VideoBackgroundTool(QWidget* parent = nullptr);
  ~VideoBackgroundTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::VideoBackgroundTool> ui_;
};

}  // namespace velmora
