#include "tools/widgets/scroll_box_tool.h"

#include <QEvent>

#include "core/template_store.h"
#include "tools/widgets/scroll_box.h"
#include "tools/widgets/ui_scroll_box_tool.h"

namespace velmora {

using namespace ui;

namespace {

// Tells the user the content box clears on a double click once the mouse is over it.
class HoverHint : public QObject {
 public:
  HoverHint(QObject* parent, QLabel* label) : QObject(parent), label_(label) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
      label_->setText(QStringLiteral("代码内容放这里↓（双击清空）"));
    return QObject::eventFilter(watched, event);
  }

 private:
  QLabel* label_;
};

}  // namespace

ScrollBoxTool::ScrollBoxTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::ScrollBoxTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->滚动条内容编辑框);
  ui_->滚动条内容编辑框->viewport()->setMouseTracking(true);
  ui_->滚动条内容编辑框->viewport()->installEventFilter(new HoverHint(this, ui_->标签));
  ui_->查看预览效果标签->setStyleSheet(QStringLiteral("color:#0645ad; text-decoration:underline;"));
  setupExampleLabel(ui_->查看预览效果标签, QStringLiteral("scroll_box_preview"));
  connect(ui_->点击生成滚动条代码按钮, &QPushButton::clicked, this, &ScrollBoxTool::generate);
  new LivePreview(this, [this] { return generation(); });
}

ScrollBoxTool::~ScrollBoxTool() = default;

LivePreview::Generation ScrollBoxTool::generation() {
  ScrollBoxInputs in;
  in.width = utf8(ui_->滚动条宽度编辑框->text());
  in.height = utf8(ui_->滚动条高度编辑框->text());
  in.content = utf8(ui_->滚动条内容编辑框->toPlainText());
  return [in, store = TemplateStore::fromSettings()] { return generateScrollBox(in, store); };
}

void ScrollBoxTool::generate() { deliver(generation()()); }

}  // namespace velmora
