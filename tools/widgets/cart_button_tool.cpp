/*
 * Wires two independent halves of one window: a single cart button made from an item and a picture
 * address, and a batch conversion of pasted code. Each half has its own clear and generate
 * buttons, and each generation works on copies of its fields taken when it is built.
 */
#include "tools/widgets/cart_button_tool.h"

#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/cart_button.h"
#include "tools/widgets/ui_cart_button_tool.h"

namespace velmora {

using namespace ui;

CartButtonTool::CartButtonTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::CartButtonTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->批量购物车链接框->setCursor(Qt::PointingHandCursor);
  connect(ui_->批量购物车链接框, &QLabel::linkActivated, this,
          [] { openAddress(qstr(settings().address("cart_example"))); });

  connect(ui_->清除购物车代码生成按钮2, &QPushButton::clicked, this, [this] {
    ui_->购物车宝贝编辑框1->clear();
    ui_->购物车图片编辑框2->clear();
    ui_->购物车宝贝编辑框1->setFocus();
  });
  connect(ui_->清除购物车代码生成按钮1, &QPushButton::clicked, this, [this] {
    ui_->批量添加购物车编辑框1->clear();
    ui_->批量添加购物车编辑框1->setFocus();
  });
  ui_->购物车宝贝编辑框1->setFocus();
  setupGenerator(ui_->购物车代码生成按钮1, [this] {
    // The outer lambda reads the widgets; the inner one holds only copies and a template store.
    return Generation([in = CartButtonInputs{utf8(ui_->购物车宝贝编辑框1->text()), utf8(ui_->购物车图片编辑框2->text())},
                       store = TemplateStore::fromSettings()] { return generateCartButton(in, store); });
  });
  // The converted code replaces what was pasted, so the box shows what was copied.
  addGeneratorButton(
      ui_->购物车代码生成按钮2,
      [this] {
        return Generation([html = utf8(ui_->批量添加购物车编辑框1->toPlainText()),
                           store = TemplateStore::fromSettings()] { return generateCartBatch(html, store); });
      },
      GeneratorOptions().showIn(ui_->批量添加购物车编辑框1));
}

// Placed where the form class is complete, as unique_ptr needs to delete it.
CartButtonTool::~CartButtonTool() = default;

}  // namespace velmora
