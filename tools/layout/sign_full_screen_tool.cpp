/*
 * Collects one picture address and passes it to generateSignFullScreen, with a button that empties
 * the field and puts the cursor back for the next address.
 */
#include "tools/layout/sign_full_screen_tool.h"

#include "tools/layout/sign_full_screen.h"
#include "tools/layout/ui_sign_full_screen_tool.h"

namespace velmora {

using namespace ui;

SignFullScreenTool::SignFullScreenTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::SignFullScreenTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->清空店招全屏按钮1, &QPushButton::clicked, this, [this] {
    ui_->页头背景图片编辑框1->clear();
    ui_->页头背景图片编辑框1->setFocus();
  });
  setupGenerator(ui_->生成店招全屏按钮3, [this] { return generation(); });
  ui_->页头背景图片编辑框1->setFocus();
}

SignFullScreenTool::~SignFullScreenTool() = default;

Generation SignFullScreenTool::generation() {
  // The address is copied when the generation is made, so running it later touches no widget.
  return [picture = utf8(ui_->页头背景图片编辑框1->text())] { return generateSignFullScreen(picture); };
}

}  // namespace velmora
