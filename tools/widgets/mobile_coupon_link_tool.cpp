/*
 * Runs the coupon link conversion from a button and hands its outcome to deliver, whether it
 * succeeded or was refused.
 */
#include "tools/widgets/mobile_coupon_link_tool.h"

#include "tools/widgets/mobile_coupon_link.h"
#include "tools/widgets/ui_mobile_coupon_link_tool.h"

namespace velmora {

using namespace ui;

MobileCouponLinkTool::MobileCouponLinkTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::MobileCouponLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->生成无线端优惠劵按钮1, &QPushButton::clicked, this, &MobileCouponLinkTool::convert);
  ui_->PC端优惠劵链接编辑框1->setFocus();
}

MobileCouponLinkTool::~MobileCouponLinkTool() = default;

// On a refusal the typed link stays in the field, so the user can correct it; only a delivered
// outcome replaces the text.
void MobileCouponLinkTool::convert() {
  const Outcome outcome = convertCouponLink(utf8(ui_->PC端优惠劵链接编辑框1->text()));
  // The field shows the converted link that goes to the clipboard.
  if (outcome.delivered()) ui_->PC端优惠劵链接编辑框1->setText(qstr(outcome.text));
  deliver(outcome);
}

}  // namespace velmora
