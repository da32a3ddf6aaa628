/*
 * Makes a mobile favourites link from a shop or item address. An item address already contains the
 * id, so its link is delivered at once; a shop address first needs a job that reads the shop id
 * from the shop's page. Both paths build the link with favouriteLink.
 */
#include "tools/extract/mobile_favourite_link_tool.h"

#include "core/ui/operations.h"
#include "tools/extract/favourite_link.h"
#include "tools/extract/ui_mobile_favourite_link_tool.h"

namespace velmora {

using namespace ui;

MobileFavouriteLinkTool::MobileFavouriteLinkTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::MobileFavouriteLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->提取收藏链接按钮, &QPushButton::clicked, this, &MobileFavouriteLinkTool::extract);
}

MobileFavouriteLinkTool::~MobileFavouriteLinkTool() = default;

void MobileFavouriteLinkTool::extract() {
  const QString typed = ui_->店铺或宝贝地址编辑框->text();
  if (typed.isEmpty()) return deliver(Outcome::invalid("店铺或宝贝地址编辑框", "请输入店铺或宝贝地址"));
  const ShopLinkStart start = startShopLink(utf8(typed), settings());
  if (start.kind == ShopLinkKind::None) return;
  if (isItemLink(start.kind)) return deliver(favouriteLink(start.kind, start.itemId, FavouriteForm::Mobile, settings()));
  // The client is built inside the job from a copy of the settings and shares the job's cancel
  // flag. The finishing callback reads the settings afresh.
  runJob<std::string>(
      ui_->提取收藏链接按钮, QStringLiteral("正在提取..."),
      [url = start.shopPage, s = settings()](JobContext& job) { return fetchShopId(Extraction(HttpClient(s), job.cancelFlag()), url); },
      [this, kind = start.kind](std::string id) { deliver(favouriteLink(kind, id, FavouriteForm::Mobile, settings())); });
}

}  // namespace velmora
