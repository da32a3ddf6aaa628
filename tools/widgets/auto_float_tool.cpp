/*
 * Prepares a form of five picture and link rows and gathers it into AutoFloatInputs for
 * generateAutoFloat. The rows are reached by object name, both when the samples are set and when
 * the form is read, so the numbered names are part of the contract with the form.
 */
#include "tools/widgets/auto_float_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/auto_float.h"
#include "tools/widgets/ui_auto_float_tool.h"

namespace velmora {

using namespace ui;

AutoFloatTool::AutoFloatTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::AutoFloatTool>()) {
  ui_->setupUi(this);
  ui_->浮动切换时间编辑框->setText(QStringLiteral("1"));
  const QString sample = qstr(settings().get("samples", "effect_item_picture"));
  for (int k = 1; k <= 5; ++k) {
    // The result of findChild is used without a check, so the form must have an edit with this
    // name for each k from 1 to 5.
    findChild<QLineEdit*>(QStringLiteral("浮动图片地址编辑框%1").arg(k))->setText(sample);
    // "#" satisfies the required check on links, so the form can generate without five real
    // addresses.
    findChild<QLineEdit*>(QStringLiteral("浮动链接地址编辑框%1").arg(k))->setText(QStringLiteral("#"));
  }
  applyFieldConventions();
  setupExampleLabel(ui_->透明标签1, QStringLiteral("auto_float_example"));
  setupGenerator(ui_->点击生成自动浮动按钮, [this] { return generation(); });
}

AutoFloatTool::~AutoFloatTool() = default;

Generation AutoFloatTool::generation() {
  AutoFloatInputs in;
  in.width = utf8(ui_->浮动宽度组合框->currentText());
  in.height = utf8(ui_->浮动高度编辑框->text());
  in.time = utf8(ui_->浮动切换时间编辑框->text());
  in.autoFloat = ui_->是否自动浮动选择框->isChecked();
  for (int k = 1; k <= 5; ++k) {
    in.pictures[k - 1] = utf8(findChild<QLineEdit*>(QStringLiteral("浮动图片地址编辑框%1").arg(k))->text());
    in.links[k - 1] = utf8(findChild<QLineEdit*>(QStringLiteral("浮动链接地址编辑框%1").arg(k))->text());
  }
  // Inputs and store are held by value, which keeps the generation independent of the window.
  return [in, store = TemplateStore::fromSettings()] { return generateAutoFloat(in, store); };
}

}  // namespace velmora
