#pragma once
// Links made for one Taobao or Tmall shop or item: the add-to-favourites link (desktop or
// wrapped in the mobile app-jump page) and the QR-code image address.
#include <string>
#include <string_view>

#include "core/outcome.h"
#include "core/settings.h"
#include "core/web_address.h"

namespace velmora {

// What a typed address asks for: its kind, the item id for items, and for shops the
// page to read the shop id from. Kind None: the tools ignore the address. An address
// pastedAddress refuses gives no id and no page, so the tool says it found no id.
struct ShopLinkStart {
  ShopLinkKind kind = ShopLinkKind::None;
  std::string itemId;   // items: "" when the address carries none
  std::string shopPage; // shops: the address to fetch ("" when it cannot be fetched)
};
ShopLinkStart startShopLink(std::string_view typed, const Settings& s);

class Extraction;
// The shop id of a shop page, fetched with the plain GET ("" when the page cannot be
// fetched or carries none).
std::string fetchShopId(const Extraction& extraction, const std::string& shopPage);

inline constexpr const char* kNoShopId = "没有找到店铺ID，请检查地址";
inline constexpr const char* kNoItemIdInAddress = "没有找到宝贝ID，请检查地址";

enum class FavouriteForm { Desktop, Mobile };
// The favourites link of a kind and its id; an empty id is refused with the id it lacks.
Outcome favouriteLink(ShopLinkKind kind, const std::string& id, FavouriteForm form, const Settings& s);

// The QR size box: a number from 29 to 300 (full-width digits folded), written truncated
// to an integer; nullopt when out of range or not a number.
std::optional<long long> qrSize(std::string_view text);
// The QR-code image address of a kind and its id (the size is used for items only).
Outcome qrCodeLink(ShopLinkKind kind, const std::string& id, long long size, const Settings& s);

}  // namespace velmora
