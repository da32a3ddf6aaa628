#pragma once
// "查找违禁词": the listed forbidden words found in a piece of shop copy.
#include <memory>

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class ForbiddenWordTool;
}

namespace velmora {

class ForbiddenWordTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ForbiddenWordTool(QWidget* parent = nullptr);
  ~ForbiddenWordTool() override;

 private:
  void check();

  std::unique_ptr<Ui::ForbiddenWordTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
};

}  // namespace velmora
