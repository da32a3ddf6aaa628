#pragma once
// "无线端优惠劵链接": a desktop coupon link turned into the mobile coupon page's.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class MobileCouponLinkTool;
}

namespace velmora {

class MobileCouponLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MobileCouponLinkTool(QWidget* parent = nullptr);
  ~MobileCouponLinkTool() override;

 private:
  void convert();

  std::unique_ptr<Ui::MobileCouponLinkTool> ui_;
};

}  // namespace velmora
