/*
 * Connects the form to generateFavouriteCoupon: the constructor puts sample values in the fields
 * and gives setupGenerator a callback to generation(). That method copies the fields into a plain
 * struct and returns a function that works on the copies.
 */
#include "tools/widgets/favourite_coupon_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "tools/widgets/favourite_coupon.h"
#include "tools/widgets/ui_favourite_coupon_tool.h"

namespace velmora {

using namespace ui;

FavouriteCouponTool::FavouriteCouponTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::FavouriteCouponTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->被显示代码编辑框);
  const Settings& s = settings();
  ui_->点击地址编辑框->setText(qstr(s.expandHosts(s.get("samples", "favourite_coupon_link"))));
  ui_->图片地址编辑框->setText(qstr(s.expandHosts(s.get("samples", "favourite_coupon_picture"))));
  // setText leaves the cursor at the end, which scrolls a long address to its tail; position 0
  // keeps its beginning in view.
  ui_->点击地址编辑框->setCursorPosition(0);
  ui_->图片地址编辑框->setCursorPosition(0);
  ui_->被显示代码编辑框->setPlainText(qstr(s.expandHosts(s.get("samples", "favourite_coupon_code"))));
  ui_->查看示例效果标签->setStyleSheet(QStringLiteral("color:#0645ad; text-decoration:underline;"));
  setupExampleLabel(ui_->查看示例效果标签, QStringLiteral("favourite_coupon_example"));
  setupGenerator(ui_->生成按钮, [this] { return generation(); });
}

// Defaulted here, where the generated form class is complete; unique_ptr cannot delete a type that
// is only declared, as in the header.
FavouriteCouponTool::~FavouriteCouponTool() = default;

Generation FavouriteCouponTool::generation() {
  FavouriteCouponInputs in;
  in.width = utf8(ui_->模块宽度编辑框->text());
  in.height = utf8(ui_->模块高度编辑框->text());
  in.link = utf8(ui_->点击地址编辑框->text());
  in.picture = utf8(ui_->图片地址编辑框->text());
  in.shownCode = utf8(ui_->被显示代码编辑框->toPlainText());
  // The store is built now, together with the field copies, so the returned function needs neither
  // the widgets nor this object.
  return [in, store = TemplateStore::fromSettings()] { return generateFavouriteCoupon(in, store); };
}

}  // namespace velmora
