/*
 * Drives the full-screen block form, where edition, footer box and width field depend on each
 * other: the basic edition has no footer, and a Tmall footer fixes the width. onEditionChosen and
 * onFooterClicked keep these three in step, clearFields respects a fixed width, and generation()
 * turns the form into inputs for generateFullScreenCode.
 */
#include "tools/layout/full_screen_code_tool.h"

#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/layout/full_screen_code.h"
#include "tools/layout/ui_full_screen_code_tool.h"

namespace velmora {

using namespace ui;

FullScreenCodeTool::FullScreenCodeTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::FullScreenCodeTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupTutorialLink(ui_->查看使用教程标签, QStringLiteral("tutorial_full_screen"));
  setupContentField(ui_->全屏代码内容编辑框, ui_->代码内容放这里透明标签);

  // activated and clicked fire only on user action, so values set from code do not run these two
  // handlers.
  connect(ui_->旺铺版本组合框, qOverload<int>(&QComboBox::activated), this, &FullScreenCodeTool::onEditionChosen);
  connect(ui_->页尾全屏选择框, &QCheckBox::clicked, this, &FullScreenCodeTool::onFooterClicked);
  setupSpacingBox(ui_->消除间距组合框);
  connect(ui_->清除代码按钮2, &QPushButton::clicked, this, &FullScreenCodeTool::clearFields);
  setupGenerator(ui_->点击生成按钮1, [this] { return generation(); });
  ui_->宽度编辑框->setFocus();
}

FullScreenCodeTool::~FullScreenCodeTool() = default;

void FullScreenCodeTool::onEditionChosen(int) {
  const QString edition = ui_->旺铺版本组合框->currentText();
  // Choosing Tmall returns early and leaves the width field as it is, while the other editions
  // unlock and empty it below.
  if (edition == QStringLiteral("天猫版")) {
    ui_->页尾全屏选择框->setEnabled(true);
    return;
  }
  if (edition == QStringLiteral("基础版")) {
    // setChecked does not emit clicked, so onFooterClicked will not run here; the width is
    // released by the shared lines below instead.
    ui_->页尾全屏选择框->setChecked(false);
    ui_->页尾全屏选择框->setEnabled(false);
  } else {
    ui_->页尾全屏选择框->setEnabled(true);
  }
  ui_->宽度编辑框->setEnabled(true);
  ui_->宽度编辑框->clear();
}

void FullScreenCodeTool::onFooterClicked(bool ticked) {
  const QString edition = ui_->旺铺版本组合框->currentText();
  if (!ticked) {
    ui_->宽度编辑框->setEnabled(true);
    ui_->宽度编辑框->clear();
    ui_->宽度编辑框->setFocus();
  } else if (edition == QStringLiteral("天猫版")) {
    // The locked width is released by unticking the footer or by choosing another edition.
    ui_->宽度编辑框->setText(QStringLiteral("1920"));
    ui_->宽度编辑框->setEnabled(false);
  } else if (edition == QStringLiteral("专业版")) {
    showMessage(QStringLiteral("专业版页尾全屏需要用系统第二套模板\r\n\r\n在模板管理里面切换，第二套系统模板哦~"),
                QStringLiteral("专业版页尾全屏使用重要提示！！！"), MessageIcon::Warning);
  }
}

void FullScreenCodeTool::clearFields() {
  // A width fixed at 1920 for the Tmall footer block stays: it cannot be typed again.
  if (ui_->宽度编辑框->isEnabled()) ui_->宽度编辑框->clear();
  ui_->高度编辑框->clear();
  ui_->全屏代码内容编辑框->clear();
  if (ui_->宽度编辑框->isEnabled()) ui_->宽度编辑框->setFocus();
  else ui_->高度编辑框->setFocus();
}

Generation FullScreenCodeTool::generation() const {
  FullScreenCodeInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  in.height = utf8(ui_->高度编辑框->text());
  in.content = utf8(ui_->全屏代码内容编辑框->toPlainText());
  in.spacing = utf8(ui_->消除间距组合框->currentText());
  // With no item selected the index is -1, and the edition is passed on as an empty string.
  in.edition = ui_->旺铺版本组合框->currentIndex() >= 0 ? utf8(ui_->旺铺版本组合框->currentText()) : std::string();
  in.footer = ui_->页尾全屏选择框->isChecked();
  // Inputs and store are captured by value, so edits made to the form after this point do not
  // reach the returned callable.
  return [in, store = TemplateStore::fromSettings()] { return generateFullScreenCode(in, store); };
}

}  // namespace velmora
