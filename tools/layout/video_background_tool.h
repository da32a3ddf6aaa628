#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::VideoBackgroundTool> ui_;
};

}  // namespace velmora
