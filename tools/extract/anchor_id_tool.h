#pragma once
// "提取锚点定位ID（天猫淘宝）": one row per module; a click copies "#" and its anchor id.
#include <memory>

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class AnchorIdTool;
}

namespace velmora {

class AnchorIdTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit AnchorIdTool(QWidget* parent = nullptr);
  ~AnchorIdTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::AnchorIdTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
};

}  // namespace velmora
