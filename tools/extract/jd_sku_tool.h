#pragma once
// "一键提取京东SKU": the SKUs of a JD item page into the output box and the clipboard.
#include <memory>

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class JdSkuTool;
}

namespace velmora {

class JdSkuTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit JdSkuTool(QWidget* parent = nullptr);
  ~JdSkuTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::JdSkuTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
};

}  // namespace velmora
