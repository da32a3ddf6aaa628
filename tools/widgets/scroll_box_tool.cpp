/*
 * Wires the scroll box form to generateScrollBox. The constructor prepares the fields, the hint
 * and the example label, then hands setupGenerator a callback that snapshots the form through
 * generation().
 */
#include "tools/widgets/scroll_box_tool.h"

#include "core/template_store.h"
#include "core/ui/event_hook.h"
#include "tools/widgets/scroll_box.h"
#include "tools/widgets/ui_scroll_box_tool.h"

namespace velmora {

using namespace ui;

ScrollBoxTool::ScrollBoxTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::ScrollBoxTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->滚动条内容编辑框);
  // Without tracking, Qt sends MouseMove to the viewport only while a button is held.
  ui_->滚动条内容编辑框->viewport()->setMouseTracking(true);
  // Once the mouse is over the content box, the label says that a double click clears it.
  for (QEvent::Type type : {QEvent::Enter, QEvent::MouseMove})
    onEvent(ui_->滚动条内容编辑框->viewport(), type,
            [label = ui_->标签] { label->setText(QStringLiteral("代码内容放这里↓（双击清空）")); });
  ui_->查看预览效果标签->setStyleSheet(QStringLiteral("color:#0645ad; text-decoration:underline;"));
  setupExampleLabel(ui_->查看预览效果标签, QStringLiteral("scroll_box_preview"));
  setupGenerator(ui_->点击生成滚动条代码按钮, [this] { return generation(); });
}

ScrollBoxTool::~ScrollBoxTool() = default;

Generation ScrollBoxTool::generation() {
  ScrollBoxInputs in;
  in.width = utf8(ui_->滚动条宽度编辑框->text());
  in.height = utf8(ui_->滚动条高度编辑框->text());
  in.content = utf8(ui_->滚动条内容编辑框->toPlainText());
  // The form values and the store are captured by value, so edits made after this call do not
  // reach a generation already handed out.
  return [in, store = TemplateStore::fromSettings()] { return generateScrollBox(in, store); };
}

}  // namespace velmora
