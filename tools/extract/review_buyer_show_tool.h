#pragma once
// "提取宝贝评价和买家秀（天猫淘宝）": an item's review texts and buyer-show pictures
// saved into a folder on the desktop, one page or all.
#include <memory>

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class ReviewBuyerShowTool;
}

namespace velmora {

class ReviewBuyerShowTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ReviewBuyerShowTool(QWidget* parent = nullptr);
  ~ReviewBuyerShowTool() override;

 private:
  void download();

  std::unique_ptr<Ui::ReviewBuyerShowTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
};

}  // namespace velmora
