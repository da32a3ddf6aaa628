/*
 * Turns a typed shop or item address into a favourites link or a QR-code image address.
 * startShopLink classifies the address first: an item's id is read from the address itself, while
 * a shop only yields a page that fetchShopId must read for its id. The kind and the id then go to
 * favouriteLink or qrCodeLink, which build the text from configured hosts and fetch nothing.
 */
#include "tools/extract/shop_links.h"

#include <algorithm>

#include "core/extraction.h"
#include "core/link_rules.h"
#include "core/numbers.h"

namespace velmora {

ShopLinkStart startShopLink(std::string_view typed, const Settings& s) {
  ShopLinkStart start;
  start.kind = classifyShopLink(typed, s);
  // A refused address yields no id: the tool says it found none and to check the address.
  const auto address = pastedAddress(typed);
  if (!address) return start;
  if (isItemLink(start.kind)) start.itemId = queryDigits(*address, "id", 5, 20);
  else if (start.kind != ShopLinkKind::None) start.shopPage = webAddress(*address).value_or(std::string());
  return start;
}

// An empty address, a failed fetch and a page without an id all end as an empty string, which the
// link builders then report as a missing shop id.
std::string fetchShopId(const Extraction& extraction, const std::string& shopPage) {
  if (shopPage.empty()) return {};
  const Page page = extraction.plainPage(shopPage);
  return page.fetched ? shopIdInPage(page.text) : std::string();
}

namespace {

const char* missingId(ShopLinkKind kind) { return isItemLink(kind) ? kNoItemIdInAddress : kNoShopId; }

}  // namespace

Outcome favouriteLink(ShopLinkKind kind, const std::string& id, FavouriteForm form, const Settings& s) {
  // Tested before the id, so that an ignored address gives an empty notice and not a complaint
  // about a missing id.
  if (kind == ShopLinkKind::None) return Outcome::info({});
  if (id.empty()) return Outcome::failed(missingId(kind));
  const std::string fav = s.host("FAVHOST");
  const bool item = isItemLink(kind);
  // Affects the wording of the message only; the link itself depends on item or shop, not on the
  // platform.
  const bool tmall = kind == ShopLinkKind::TmallItem || kind == ShopLinkKind::TmallShop;
  std::string link, message = std::string("复制") + (tmall ? "天猫" : "淘宝") + (item ? "宝贝" : "店铺");
  if (form == FavouriteForm::Desktop) {
    link = item ? "http://" + fav + "/popup/add_collection.htm?id=" + id + "&itemtype=1&scjjc=1&_tb_token_=" +
                      s.get("texts", "favourite_item_token")
                : "https://" + fav + "/popup/add_collection.htm?spm=" + s.get("texts", "favourite_spm") +
                      "&_tb_token_=" + s.get("texts", "favourite_shop_token") + "&id=" + id + "&itemtype=0";
    message += "收藏链接成功！";
  } else {
    // The favourites address travels as the value of target_url, so its own separators are
    // percent-encoded: %3a is ":", %2f "/", %3f "?", %26 "&" and %3d "=". A plain "&" here would
    // end the value early.
    const std::string jump = "http://" + s.host("H5HOST") + "/ecrm/jump-to-app.html?target_url=https%3a%2f%2f" + fav +
                             "%2fpopup%2fadd_collection.htm%3f%26";
    link = item ? jump + "itemtype%3d1%26scjjc%3d1%26id%3d" + id : jump + "id%3d" + id + "%26itemtype%3d0";
    message += "无线收藏链接成功！";
  }
  return Outcome::deliver(link, message);
}

std::optional<long long> qrSize(std::string_view text) {
  const double v = parseNumber(text);
  // The tolerance of 1e-7 accepts values a rounding error outside the range; 300.00000005 passes
  // and is written as 300, and 29.9 becomes 29.
  if (v < 29 - 1e-7 || v > 300 + 1e-7) return std::nullopt;
  // 29 - 1e-7 still passes the tolerance; the written size stays inside the range.
  return std::max(29LL, truncateToInt(v));
}

Outcome qrCodeLink(ShopLinkKind kind, const std::string& id, long long size, const Settings& s) {
  if (kind == ShopLinkKind::None) return Outcome::info({});
  if (id.empty()) return Outcome::failed(missingId(kind));
  const std::string base = "https://" + s.host("QRHOST") + "/img";
  const std::string n = std::to_string(size);
  switch (kind) {
    case ShopLinkKind::TaobaoItem:
      return Outcome::deliver(base + "?type=ci&item_id=" + id + "&v=1&w=" + n + "&h=" + n, "复制淘宝宝贝二维码链接成功！");
    case ShopLinkKind::TmallItem:
      return Outcome::deliver(base + "?v=1&type=bi&item_id=" + id + "&w=" + n + "&h=" + n, "复制天猫宝贝二维码链接成功！");
    case ShopLinkKind::TaobaoShop:
      return Outcome::deliver(base + "?type=cs&shop_id=" + id, "复制淘宝店铺二维码链接成功！");
    case ShopLinkKind::TmallShop:
      return Outcome::deliver(base + "?v=1&type=bs&shop_id=" + id, "复制天猫店铺二维码链接成功！");
    // None was answered at the top, so the return below is only a fallback.
    case ShopLinkKind::None: break;
  }
  return Outcome::info({});
}

}  // namespace velmora
