/*
 * Feeds the group-buy form to generateGroupBuy. The constructor fills in sample addresses and the
 * current time, then wires the date picker to the split date fields and the countdown choice to
 * its two panels. generation() copies the form into a GroupBuyInputs and returns a closure holding
 * that copy and a template store, so running the closure reads no widget.
 */
#include "tools/widgets/group_buy_tool.h"

#include <QDateTime>

#include "core/settings.h"
#include "core/template_store.h"
#include "tools/widgets/group_buy.h"
#include "tools/widgets/ui_group_buy_tool.h"

namespace velmora {

using namespace ui;

GroupBuyTool::GroupBuyTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::GroupBuyTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->图片地址编辑框->setText(qstr(settings().get("samples", "group_buy_picture")));
  ui_->宝贝链接编辑框->setText(qstr(settings().get("samples", "group_buy_item")));
  setupExampleLabel(ui_->真倒计时标签, QStringLiteral("group_buy_example_running"));
  setupExampleLabel(ui_->伪倒计时标签, QStringLiteral("group_buy_example_fixed"));

  connect(ui_->日期框1, &QDateTimeEdit::dateTimeChanged, this, &GroupBuyTool::takeDate);
  ui_->日期框1->setDateTime(QDateTime::currentDateTime());
  // Qt emits dateTimeChanged only when the value differs from the one held, so this direct call
  // makes sure the split fields are filled either way.
  takeDate(ui_->日期框1->dateTime());

  connect(ui_->单选框_真倒计时, &QRadioButton::toggled, this, &GroupBuyTool::showPanel);
  // toggled reports changes only, so the panels are matched to the initial choice here.
  showPanel();
  setupGenerator(ui_->点击生成代码按钮, [this] { return generation(); });
}

// Defined here because unique_ptr needs the complete Ui::GroupBuyTool to delete it, and the header
// only declares that class.
GroupBuyTool::~GroupBuyTool() = default;

void GroupBuyTool::takeDate(const QDateTime& when) {
  // Pads to two digits: 7 gives "07" and 12 stays "12". The year goes in unpadded.
  const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  ui_->编辑框_年->setText(QString::number(when.date().year()));
  ui_->编辑框_月->setText(two(when.date().month()));
  ui_->编辑框_日->setText(two(when.date().day()));
  ui_->编辑框_时->setText(two(when.time().hour()));
  ui_->编辑框_分->setText(two(when.time().minute()));
  ui_->编辑框_秒->setText(two(when.time().second()));
}

void GroupBuyTool::showPanel() {
  const bool running = ui_->单选框_真倒计时->isChecked();
  ui_->真倒计时面板->setVisible(running);
  ui_->伪倒计时面板->setVisible(!running);
}

Generation GroupBuyTool::generation() {
  GroupBuyInputs in;
  in.width = utf8(ui_->组合框1->currentText());
  in.picture = utf8(ui_->图片地址编辑框->text());
  in.link = utf8(ui_->宝贝链接编辑框->text());
  in.title = utf8(ui_->宝贝标题编辑框->text());
  in.prefix = utf8(ui_->编辑框_标题前缀->text());
  in.groupPrice = utf8(ui_->优惠价编辑框->text());
  in.listPrice = utf8(ui_->原价编辑框->text());
  in.discount = utf8(ui_->折扣编辑框->text());
  in.buyers = utf8(ui_->购买人数编辑框->text());
  // Date and duration fields are both copied whichever panel is visible; this flag carries the
  // choice between them.
  in.running = ui_->单选框_真倒计时->isChecked();
  in.year = utf8(ui_->编辑框_年->text());
  in.month = utf8(ui_->编辑框_月->text());
  in.day = utf8(ui_->编辑框_日->text());
  in.hour = utf8(ui_->编辑框_时->text());
  in.minute = utf8(ui_->编辑框_分->text());
  in.second = utf8(ui_->编辑框_秒->text());
  in.days = utf8(ui_->天数编辑框->text());
  in.hours = utf8(ui_->小时数编辑框->text());
  in.minutes = utf8(ui_->分钟数编辑框->text());
  return [in, store = TemplateStore::fromSettings()] { return generateGroupBuy(in, store); };
}

}  // namespace velmora
