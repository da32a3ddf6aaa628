#pragma once
// "提取店铺背景图片（天猫淘宝）": saves the pictures a shop's stylesheets name; progress in the title.
#include <memory>

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class BackgroundImageTool;
}

namespace velmora {

class BackgroundImageTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit BackgroundImageTool(QWidget* parent = nullptr);
  ~BackgroundImageTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::BackgroundImageTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
};

}  // namespace velmora
