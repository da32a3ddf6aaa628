/*
 * Connects the scrolling background form to its generator. The constructor presets the fields and
 * registers a check and a generation, both of which read the form through inputs(). Since the
 * generation is set up to run off the thread, it works on a copied struct and a store of its own.
 */
#include "tools/widgets/full_screen_scroll_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/full_screen_scroll.h"
#include "tools/widgets/ui_full_screen_scroll_tool.h"

namespace velmora {

using namespace ui;

FullScreenScrollTool::FullScreenScrollTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::FullScreenScrollTool>()) {
  // Creates the widgets that ui_ points to, so it has to come before any access to them.
  ui_->setupUi(this);
  ui_->宽度编辑框->setText(QStringLiteral("1920"));
  ui_->滚动速度编辑框->setText(QStringLiteral("4"));
  ui_->滚动背景图片编辑框->setText(qstr(settings().get("samples", "effect_poster_picture")));
  ui_->顶层透明图片编辑框->setText(qstr(settings().get("samples", "effect_layer_picture")));
  ui_->点击链接地址编辑框->setText(qstr(settings().get("samples", "shop_home")));
  applyFieldConventions();
  setupSpacingBox(ui_->消除间距组合框);
  setupExampleLabel(ui_->查看示例标签, QStringLiteral("full_screen_scroll_example"));
  connect(ui_->清空代码按钮, &QPushButton::clicked, this, &FullScreenScrollTool::clearFields);
  ui_->高度编辑框->setFocus();
  setupGenerator(ui_->点击生成全屏滚动按钮, [this] { return generation(); },
                 GeneratorOptions().offThread(QStringLiteral("正在生成...")).checkFirst([this] {
                   return checkFullScreenScroll(inputs());
                 }));
}

FullScreenScrollTool::~FullScreenScrollTool() = default;

// Width, speed, direction, edition, spacing and the new-window choice are kept; the samples in the
// cleared fields are not restored.
void FullScreenScrollTool::clearFields() {
  ui_->高度编辑框->clear();
  ui_->滚动背景图片编辑框->clear();
  ui_->顶层透明图片编辑框->clear();
  ui_->点击链接地址编辑框->clear();
  ui_->高度编辑框->setFocus();
}

FullScreenScrollInputs FullScreenScrollTool::inputs() const {
  FullScreenScrollInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  in.height = utf8(ui_->高度编辑框->text());
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  in.spacing = utf8(ui_->消除间距组合框->currentText());
  in.speed = utf8(ui_->滚动速度编辑框->text());
  // This box holds the scroll direction, although its name differs from the edition box by just
  // the final 1. Its item text is compared literally in generateFullScreenScroll, so renaming the
  // right-to-left item would turn that choice into "right".
  in.direction = utf8(ui_->旺铺版本组合框1->currentText());
  in.background = utf8(ui_->滚动背景图片编辑框->text());
  in.picture = utf8(ui_->顶层透明图片编辑框->text());
  in.link = utf8(ui_->点击链接地址编辑框->text());
  in.newWindow = ui_->选择框_新窗口->isChecked();
  return in;
}

Generation FullScreenScrollTool::generation() {
  // Captures values and not this, so the function can run on another thread and does not depend on
  // the window still being open.
  return [in = inputs(), store = TemplateStore::fromSettings()] {
    if (auto bad = checkFullScreenScroll(in)) return *bad;
    return generateFullScreenScroll(in, store);
  };
}

}  // namespace velmora
