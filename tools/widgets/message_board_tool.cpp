/*
 * Connects the message board form to makeMessageBoard. A click checks the form first, then the
 * generation fetches the shop page off the thread and its code is shown in the code field.
 */
#include "tools/widgets/message_board_tool.h"

#include "core/extraction.h"
#include "core/template_store.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/widgets/message_board.h"
#include "tools/widgets/ui_message_board_tool.h"

namespace velmora {

using namespace ui;

MessageBoardTool::MessageBoardTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::MessageBoardTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  // Fetches first, so it has no live preview: the pane would fetch the page at every pause.
  addFetchingGenerator(
      *this, ui_->复制留言版按钮9,
      [this] {
        // The form is read and the store is built while the lambda is being created. The work off
        // the thread then uses its own copies and touches no widget.
        return FetchingGeneration([in = inputs(), store = TemplateStore::fromSettings()](const Extraction& extraction) {
          return makeMessageBoard(in, extraction, store);
        });
      },
      GeneratorOptions()
          .offThread(QStringLiteral("正在获取..."))
          .checkFirst([this] { return checkMessageBoardFetch(inputs()); })
          .showIn(ui_->留言板代码编辑框1));
  ui_->留言宽度编辑框->setFocus();
}

MessageBoardTool::~MessageBoardTool() = default;

MessageBoardInputs MessageBoardTool::inputs() const {
  // The values fill the struct by position, so their order must stay width, height, shop address.
  return {utf8(ui_->留言宽度编辑框->text()), utf8(ui_->留言高度编辑框->text()), utf8(ui_->留言板店铺链接编辑框6->text())};
}

}  // namespace velmora
