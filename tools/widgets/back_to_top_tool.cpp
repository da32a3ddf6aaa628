/*
 * Passes the fixed link to deliver when the button is clicked; with no input to read, it needs no
 * generation().
 */
#include "tools/widgets/back_to_top_tool.h"

#include "tools/widgets/back_to_top.h"
#include "tools/widgets/ui_back_to_top_tool.h"

namespace velmora {

BackToTopTool::BackToTopTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::BackToTopTool>()) {
  ui_->setupUi(this);
  connect(ui_->点击复制返回顶部按钮1, &QPushButton::clicked, this, [this] { deliver(backToTopLink()); });
}

BackToTopTool::~BackToTopTool() = default;

}  // namespace velmora
