/*
 * Presents the two-group picture switcher as a form and hands its contents to generateHoverSwitch.
 * The constructor loads sample pictures and links, and edits to the height rewrite both group
 * titles. generation() takes a snapshot of the fields, which the returned closure owns along with
 * its template store.
 */
#include "tools/widgets/hover_switch_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/hover_switch.h"
#include "tools/widgets/ui_hover_switch_tool.h"

namespace velmora {

using namespace ui;

HoverSwitchTool::HoverSwitchTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::HoverSwitchTool>()) {
  ui_->setupUi(this);
  ui_->宽度编辑框->setText(QStringLiteral("990"));
  ui_->顶边图片编辑框->setText(qstr(settings().get("samples", "effect_poster_picture")));
  const QString picture = qstr(settings().get("samples", "effect_item_picture"));
  const QString shop = qstr(settings().get("samples", "shop_home"));
  // The form must contain 图片编辑框1 to 6 and 链接编辑框1 to 6, since each lookup is used without a null
  // check, here and in generation().
  for (int k = 1; k <= 6; ++k) {
    findChild<QLineEdit*>(QStringLiteral("图片编辑框%1").arg(k))->setText(picture);
    findChild<QLineEdit*>(QStringLiteral("链接编辑框%1").arg(k))->setText(shop);
  }
  applyFieldConventions();
  setupExampleLabel(ui_->超级链接框1, QStringLiteral("hover_switch_example"));
  // Captions follow changes only; nothing here sets them before the first edit.
  connect(ui_->高度编辑框, &QLineEdit::textChanged, this, &HoverSwitchTool::updateCaptions);
  setupGenerator(ui_->生成按钮, [this] { return generation(); });
}

HoverSwitchTool::~HoverSwitchTool() = default;

// The 320 in these titles is the largest picture width generateHoverSwitch uses; a narrower block
// gets smaller pictures.
void HoverSwitchTool::updateCaptions(const QString& height) {
  ui_->分组框1->setTitle(qstr(hoverGroupCaption(1, utf8(height))));
  ui_->分组框2->setTitle(qstr(hoverGroupCaption(2, utf8(height))));
}

Generation HoverSwitchTool::generation() {
  HoverSwitchInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  in.height = utf8(ui_->高度编辑框->text());
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  in.autoplay = ui_->自动播放选择框->isChecked();
  in.topEdge = utf8(ui_->顶边图片编辑框->text());
  for (int k = 1; k <= 6; ++k) {
    // Field names count from 1 and the arrays from 0, so field 6 lands in slot 5.
    in.pictures[k - 1] = utf8(findChild<QLineEdit*>(QStringLiteral("图片编辑框%1").arg(k))->text());
    in.links[k - 1] = utf8(findChild<QLineEdit*>(QStringLiteral("链接编辑框%1").arg(k))->text());
  }
  return [in, store = TemplateStore::fromSettings()] { return generateHoverSwitch(in, store); };
}

}  // namespace velmora
