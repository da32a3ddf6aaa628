#include "tools/widgets/message_board_tool.h"

#include "core/page_id.h"
#include "core/template_store.h"
#include "core/ui/network_job.h"
#include "tools/widgets/message_board.h"
#include "tools/widgets/ui_message_board_tool.h"

namespace velmora {

using namespace ui;

MessageBoardTool::MessageBoardTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::MessageBoardTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->复制留言版按钮9, &QPushButton::clicked, this, &MessageBoardTool::generate);
  ui_->留言宽度编辑框->setFocus();
}

MessageBoardTool::~MessageBoardTool() = default;

void MessageBoardTool::generate() {
  MessageBoardInputs in;
  in.width = utf8(ui_->留言宽度编辑框->text());
  in.height = utf8(ui_->留言高度编辑框->text());
  in.shopAddress = utf8(ui_->留言板店铺链接编辑框6->text());
  if (auto invalid = checkMessageBoard(in)) {
    deliver(*invalid);
    return;
  }
  runNetworkJob<std::vector<std::string>>(
      *this, ui_->复制留言版按钮9, QStringLiteral("正在获取..."), "留言板店铺链接编辑框6", in.shopAddress,
      "请输入淘宝店铺地址",
      [](const Extraction& extraction, const std::string& url, JobContext&) {
        return idsFromPage(extraction, url, {kUserIdMarkers, kShopIdMarkers});
      },
      [this, in](std::vector<std::string> ids) {
        deliver(generateMessageBoard(in, ids[0], ids[1], TemplateStore::fromSettings()), ui_->留言板代码编辑框1);
      });
}

}  // namespace velmora
