#include "tools/extract/mobile_wangwang_link_tool.h"

#include "core/ui/operations.h"
#include "tools/extract/mobile_wangwang_link.h"
#include "tools/extract/ui_mobile_wangwang_link_tool.h"

namespace velmora {

using namespace ui;

MobileWangwangLinkTool::MobileWangwangLinkTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::MobileWangwangLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupExampleLabel(ui_->透明标签2, QStringLiteral("wangwang_account_help"));
  connect(ui_->选择框_发送宝贝链接, &QCheckBox::toggled, this, [this](bool on) {
    if (on) ui_->宝贝链接编辑框->setFocus();
  });
  connect(ui_->按钮1, &QPushButton::clicked, this, &MobileWangwangLinkTool::extract);
  ui_->输入旺旺编辑框->setFocus();
}

MobileWangwangLinkTool::~MobileWangwangLinkTool() = default;

void MobileWangwangLinkTool::extract() {
  deliver(mobileWangwangLink({utf8(ui_->输入旺旺编辑框->text()), ui_->选择框_发送宝贝链接->isChecked(),
                              utf8(ui_->宝贝链接编辑框->text())},
                             settings()));
}

}  // namespace velmora
