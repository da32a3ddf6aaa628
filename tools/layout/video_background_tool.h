#pragma once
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
  void generate();

  std::unique_ptr<Ui::VideoBackgroundTool> ui_;
};

}  // namespace velmora
