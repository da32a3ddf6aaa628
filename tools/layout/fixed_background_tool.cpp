/*
 * Connects a one-field form to generateFixedBackground, reading the address from the form each
 * time a generation is asked for.
 */
#include "tools/layout/fixed_background_tool.h"

#include "tools/layout/fixed_background.h"
#include "tools/layout/ui_fixed_background_tool.h"

namespace velmora {

using namespace ui;

FixedBackgroundTool::FixedBackgroundTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::FixedBackgroundTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->生成固定背景清空代码按钮2, &QPushButton::clicked, this, [this] {
    ui_->固定背景图片编辑框1->clear();
    ui_->固定背景图片编辑框1->setFocus();
  });
  setupGenerator(ui_->生成固定背景代码按钮1, [this] { return generation(); });
  ui_->固定背景图片编辑框1->setFocus();
}

FixedBackgroundTool::~FixedBackgroundTool() = default;

Generation FixedBackgroundTool::generation() {
  // The text is taken when this runs and held by the lambda, so the later call touches no widget.
  return [picture = utf8(ui_->固定背景图片编辑框1->text())] { return generateFixedBackground(picture); };
}

}  // namespace velmora
