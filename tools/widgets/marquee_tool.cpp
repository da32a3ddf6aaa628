/*
 * Offers the marquee form with a small demonstration line animated by a timer. The demonstration
 * runs independently of the fields, while generation() copies them into a MarqueeInputs for
 * generateMarquee. The timer starts in the constructor and stops when the window closes.
 */
#include "tools/widgets/marquee_tool.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include "core/template_store.h"
#include "tools/widgets/marquee.h"
#include "tools/widgets/ui_marquee_tool.h"

namespace velmora {

using namespace ui;

MarqueeTool::MarqueeTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::MarqueeTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->滚动代码内容编辑框);

  // The demonstration line runs across the top of the window, right to left.
  demo_ = new QLabel(ui_->滚动演示区);
  demo_->setObjectName(QStringLiteral("滚动透明标签1"));
  const QString sentence = QStringLiteral("可制作滚动公告，图文滚动！");
  demo_->setText(sentence + QStringLiteral("        ") + sentence + QStringLiteral("        ") + sentence);
  demo_->setStyleSheet(QStringLiteral("color:#c40000;"));
  // The label must take its text's size before the move, which centres it by height, and
  // scrollDemo relies on its width.
  demo_->adjustSize();
  demo_->move(width(), (ui_->滚动演示区->height() - demo_->height()) / 2);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("滚动时钟1"));
  // One pixel each 20 ms is about 50 pixels a second.
  timer_->setInterval(20);
  connect(timer_, &QTimer::timeout, this, &MarqueeTool::scrollDemo);
  timer_->start();

  connect(ui_->清空图文滚动代码按钮, &QPushButton::clicked, this, &MarqueeTool::clearFields);
  ui_->滚动宽度编辑框->setFocus();
  setupGenerator(ui_->点击生成图文滚动按钮, [this] { return generation(); });
}

// The label and timer are deleted by their Qt parents; only ui_ is owned through a smart pointer.
MarqueeTool::~MarqueeTool() = default;

void MarqueeTool::closeEvent(QCloseEvent* event) {
  timer_->stop();
  ToolWindow::closeEvent(event);
}

// Wraps once the label has wholly left on the left: at width 500, x = -500 restarts it at the
// area's right edge. The width is read at each wrap, so a resized area is followed.
void MarqueeTool::scrollDemo() {
  int x = demo_->x() - 1;
  if (x + demo_->width() <= 0) x = ui_->滚动演示区->width();
  demo_->move(x, demo_->y());
}

// Direction and behaviour choices are left as they are.
void MarqueeTool::clearFields() {
  ui_->滚动宽度编辑框->clear();
  ui_->滚动高度编辑框->clear();
  ui_->滚动速度编辑框->clear();
  ui_->滚动代码内容编辑框->clear();
  ui_->滚动宽度编辑框->setFocus();
}

Generation MarqueeTool::generation() {
  MarqueeInputs in;
  in.width = utf8(ui_->滚动宽度编辑框->text());
  in.height = utf8(ui_->滚动高度编辑框->text());
  in.speed = utf8(ui_->滚动速度编辑框->text());
  in.content = utf8(ui_->滚动代码内容编辑框->toPlainText());
  // With none of the three other directions checked the text runs right to left, and the behaviour
  // below falls back to Repeat in the same way.
  if (ui_->从左到右单选框->isChecked()) in.direction = MarqueeDirection::LeftToRight;
  else if (ui_->从上到下单选框->isChecked()) in.direction = MarqueeDirection::TopToBottom;
  else if (ui_->从下到上单选框->isChecked()) in.direction = MarqueeDirection::BottomToTop;
  else in.direction = MarqueeDirection::RightToLeft;
  if (ui_->不重复滚动单选框->isChecked()) in.behaviour = MarqueeBehaviour::Once;
  else if (ui_->来回滚动单选框->isChecked()) in.behaviour = MarqueeBehaviour::BackAndForth;
  else in.behaviour = MarqueeBehaviour::Repeat;
  return [in, store = TemplateStore::fromSettings()] { return generateMarquee(in, store); };
}

}  // namespace velmora
