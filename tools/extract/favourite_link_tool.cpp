/*
 * Builds a favourites link for a shop or an item, in one window class that serves two forms.
 * startShopLink sorts the typed address: an item link already carries its id and is answered at
 * once, while a shop link needs a job that fetches the shop id first. Both ways end in
 * favouriteLink with the form chosen at construction.
 */
#include "tools/extract/favourite_link_tool.h"

#include "core/ui/network_job.h"
#include "tools/extract/ui_favourite_link_tool.h"
#include "tools/extract/ui_mobile_favourite_link_tool.h"

namespace velmora {

using namespace ui;

FavouriteLinkTool::FavouriteLinkTool(FavouriteForm form, QWidget* parent) : ToolWindow(parent), form_(form) {
  // The two layouts are separate generated classes, so the box and the button are kept as plain
  // pointers and the rest of the class works the same for both.
  if (form == FavouriteForm::Desktop) {
    Ui::FavouriteLinkTool ui;  // its widgets belong to the window
    ui.setupUi(this);
    address_ = ui.店铺或宝贝地址编辑框;
    button_ = ui.提取收藏链接按钮;
  } else {
    Ui::MobileFavouriteLinkTool ui;  // its widgets belong to the window
    ui.setupUi(this);
    address_ = ui.店铺或宝贝地址编辑框;
    button_ = ui.提取收藏链接按钮;
  }
  applyFieldConventions();
  connect(button_, &QPushButton::clicked, this, &FavouriteLinkTool::extract);
}

FavouriteLinkTool::~FavouriteLinkTool() = default;

void FavouriteLinkTool::extract() {
  const QString typed = address_->text();
  if (typed.isEmpty()) return deliver(Outcome::invalid("店铺或宝贝地址编辑框", "请输入店铺或宝贝地址"));
  const ShopLinkStart start = startShopLink(utf8(typed), settings());
  if (start.kind == ShopLinkKind::None) return;
  if (isItemLink(start.kind)) return deliver(favouriteLink(start.kind, start.itemId, form_, settings()));
  // The page address and the kind are copied into the callbacks, since start is a local that does
  // not outlive this call.
  fetchJob<std::string>(
      *this, button_, QStringLiteral("正在提取..."),
      [url = start.shopPage](const Extraction& extraction, JobContext&) { return fetchShopId(extraction, url); },
      [this, kind = start.kind](std::string id) { deliver(favouriteLink(kind, id, form_, settings())); });
}

}  // namespace velmora
