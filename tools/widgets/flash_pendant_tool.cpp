/*
 * Connects the poster form to generateFlashPendant. The constructor fills in samples and registers
 * generation(), which copies the fields and the chosen animation's index into a struct and returns
 * a function holding that copy and a template store.
 */
#include "tools/widgets/flash_pendant_tool.h"

#include <QRadioButton>

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/flash_pendant.h"
#include "tools/widgets/ui_flash_pendant_tool.h"

namespace velmora {

using namespace ui;

FlashPendantTool::FlashPendantTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::FlashPendantTool>()) {
  ui_->setupUi(this);
  ui_->宽度编辑框->setText(QStringLiteral("1920"));
  ui_->海报图片地址编辑框1->setText(qstr(settings().get("samples", "effect_poster_picture")));
  ui_->宝贝链接地址编辑框1->setText(qstr(settings().get("samples", "shop_home")));
  applyFieldConventions();
  setupSpacingBox(ui_->消除间距组合框);
  connect(ui_->清空代码按钮, &QPushButton::clicked, this, &FlashPendantTool::clearFields);
  ui_->高度编辑框->setFocus();
  setupGenerator(ui_->全屏飘雪代码生成按钮1, [this] { return generation(); });
}

FlashPendantTool::~FlashPendantTool() = default;

// Empties the height and the two addresses, samples included; width, spacing, edition and the
// chosen animation stay as they are.
void FlashPendantTool::clearFields() {
  ui_->高度编辑框->clear();
  ui_->海报图片地址编辑框1->clear();
  ui_->宝贝链接地址编辑框1->clear();
  ui_->高度编辑框->setFocus();
}

Generation FlashPendantTool::generation() {
  FlashPendantInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  in.height = utf8(ui_->高度编辑框->text());
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  in.spacing = utf8(ui_->消除间距组合框->currentText());
  in.poster = utf8(ui_->海报图片地址编辑框1->text());
  in.link = utf8(ui_->宝贝链接地址编辑框1->text());
  in.carouselOnly = ui_->选择框_自定义轮播->isChecked();
  const auto& list = flashAnimations();
  // The table's control text is the object name of a radio button, so the two must stay identical.
  // A name without a button is skipped, and with no checked match the index keeps its default 0,
  // the first animation.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (auto* r = findChild<QRadioButton*>(QString::fromUtf8(list[i].control)); r && r->isChecked()) in.animation = int(i);
  return [in, store = TemplateStore::fromSettings()] { return generateFlashPendant(in, store); };
}

}  // namespace velmora
