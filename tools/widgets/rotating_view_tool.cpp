/*
 * Prepares the rotating view form with a sample picture in all seven angle fields and turns its
 * state into a generation for generateRotateView.
 */
#include "tools/widgets/rotating_view_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/rotating_view.h"
#include "tools/widgets/ui_rotating_view_tool.h"

namespace velmora {

using namespace ui;

RotatingViewTool::RotatingViewTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::RotateViewTool>()) {
  ui_->setupUi(this);
  ui_->视图链接地址编辑框->setText(QStringLiteral("#"));
  const QString sample = qstr(settings().get("samples", "effect_item_picture"));
  // The fields are numbered from 1 in their object names, and each of the seven must exist because
  // the result is used at once.
  for (int k = 1; k <= 7; ++k) findChild<QLineEdit*>(QStringLiteral("角度图片地址编辑框%1").arg(k))->setText(sample);
  applyFieldConventions();
  setupExampleLabel(ui_->透明标签1, QStringLiteral("rotate_view_example"));
  ui_->视图高度编辑框->setFocus();
  setupGenerator(ui_->点击生成鼠滑旋转视图按钮, [this] { return generation(); });
}

RotatingViewTool::~RotatingViewTool() = default;

Generation RotatingViewTool::generation() {
  RotateViewInputs in;
  in.width = utf8(ui_->视图宽度组合框->currentText());
  in.height = utf8(ui_->视图高度编辑框->text());
  in.link = utf8(ui_->视图链接地址编辑框->text());
  // Field k goes to index k - 1, the same shift generateRotateView undoes when it names its checks
  // and fills.
  for (int k = 1; k <= 7; ++k)
    in.pictures[k - 1] = utf8(findChild<QLineEdit*>(QStringLiteral("角度图片地址编辑框%1").arg(k))->text());
  return [in, store = TemplateStore::fromSettings()] { return generateRotateView(in, store); };
}

}  // namespace velmora
