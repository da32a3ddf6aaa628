/*
 * Passes the typed desktop link and the settings to convertWangwangLink on a click and hands the
 * outcome straight to deliver; the window itself neither checks the link nor keeps a result.
 */
#include "tools/extract/wangwang_link_convert_tool.h"

#include "tools/extract/mobile_wangwang_link.h"
#include "tools/extract/ui_wangwang_link_convert_tool.h"

namespace velmora {

using namespace ui;

WangwangLinkConvertTool::WangwangLinkConvertTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::WangwangLinkConvertTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->按钮_一键转换, &QPushButton::clicked, this, &WangwangLinkConvertTool::convert);
  ui_->编辑框_旺旺链接->setFocus();
}

WangwangLinkConvertTool::~WangwangLinkConvertTool() = default;

void WangwangLinkConvertTool::convert() { deliver(convertWangwangLink(utf8(ui_->编辑框_旺旺链接->text()), settings())); }

}  // namespace velmora
