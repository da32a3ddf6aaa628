/*
 * Opens the poster form with sample values and turns its current state into a generation that
 * calls generateMultiLayerEase.
 */
#include "tools/widgets/multi_layer_ease_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/multi_layer_ease.h"
#include "tools/widgets/ui_multi_layer_ease_tool.h"

namespace velmora {

using namespace ui;

MultiLayerEaseTool::MultiLayerEaseTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::MultiLayerEaseTool>()) {
  ui_->setupUi(this);
  // The form starts as a 1920 by 830 poster, with the link and pictures taken from the "samples"
  // settings.
  ui_->宽度编辑框->setText(QStringLiteral("1920"));
  ui_->高度编辑框->setText(QStringLiteral("830"));
  ui_->点击链接编辑框->setText(qstr(settings().get("samples", "shop_home")));
  ui_->海报背景图片编辑框->setText(qstr(settings().get("samples", "effect_poster_picture")));
  // One sample picture serves all three layers, so the setting is read once.
  const QString layer = qstr(settings().get("samples", "effect_layer_picture"));
  ui_->图片层一编辑框->setText(layer);
  ui_->图片层二编辑框->setText(layer);
  ui_->图片层三编辑框->setText(layer);
  applyFieldConventions();
  setupSpacingBox(ui_->消除间距组合框);
  setupGenerator(ui_->生成按钮, [this] { return generation(); });
}

MultiLayerEaseTool::~MultiLayerEaseTool() = default;

Generation MultiLayerEaseTool::generation() {
  MultiLayerEaseInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  in.height = utf8(ui_->高度编辑框->text());
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  in.spacing = utf8(ui_->消除间距组合框->currentText());
  in.link = utf8(ui_->点击链接编辑框->text());
  in.background = utf8(ui_->海报背景图片编辑框->text());
  // The order matters: layer one is index 0, which MultiLayerEaseInputs defines as the top layer.
  in.layers = {utf8(ui_->图片层一编辑框->text()), utf8(ui_->图片层二编辑框->text()), utf8(ui_->图片层三编辑框->text())};
  // The store is built from the settings for each generation, so no store is kept in the window.
  return [in, store = TemplateStore::fromSettings()] { return generateMultiLayerEase(in, store); };
}

}  // namespace velmora
