#pragma once
// "提取店铺红包链接（天猫淘宝承接页）": one coupon link per coupon of a landing page.
#include <memory>

class QTimer;
class QTreeWidgetItem;

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class CouponLinkTool;
}

namespace velmora {

class CouponLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CouponLinkTool(QWidget* parent = nullptr);
  ~CouponLinkTool() override;

 private:
  void extract();
  void copyRow(QTreeWidgetItem* row);

  std::unique_ptr<Ui::CouponLinkTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
  QTimer* captionTimer_ = nullptr;
};

}  // namespace velmora
