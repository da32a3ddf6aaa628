#pragma once
// Web addresses as the user types them: whether one can be fetched, and which platform
// and kind of page it names (hosts from the settings, none compiled in).
#include <optional>
#include <string>
#include <string_view>

#include "core/outcome.h"

namespace velmora {

struct Settings;

// The one check every pasted or typed address gets before a tool uses it: blanks at the
// ends trimmed; control characters (line breaks, tabs, DEL, C1 controls, line and
// paragraph separators) and blanks inside (spaces, no-break and full-width spaces)
// refused, so nothing after a line break rides along into a link. The trimmed text, or
// nullopt when refused. It says nothing about the scheme: see webAddress.
std::optional<std::string> pastedAddress(std::string_view typed);
// Said when pastedAddress refuses a non-empty text.
inline constexpr const char* kAddressWithBreaks = "地址中不能有换行、空格或控制字符，请检查地址是否正确";

// The address to fetch for what the user typed: passed by pastedAddress, with "http://"
// in front when no scheme was typed; nullopt for any other scheme or when no request can
// be made for it.
std::optional<std::string> webAddress(std::string_view typed);

// The check an address box gets before its job starts: `emptyMessage` for an empty box,
// kAddressWithBreaks for what pastedAddress refuses, a request for an http or https
// address for anything else that cannot be fetched.
std::optional<Outcome> checkAddress(const std::string& control, std::string_view typed,
                                    const std::string& emptyMessage);

enum class Platform { Unknown, Taobao, Tmall, Jd };
enum class AddressKind {
  Other,     // a page of the platform that is none of the kinds below, or no platform page
  Item,      // an item's detail page
  Shop,      // a shop's own pages (its sub-domain, or the mobile shop page with a shop id)
  Campaign,  // a campaign page of the platform
};

struct AddressClass {
  Platform platform = Platform::Unknown;
  AddressKind kind = AddressKind::Other;
  std::string itemId;  // digits only; set for items whose address carries the id
};

// What a typed address names, judged by its host against the hosts in the settings
// (taobao_domain, tmall_domain, taobao_item_host, tmall_item_host, jd_item_host,
// MSHOPHOST). An address that cannot be fetched is Unknown / Other.
AddressClass classifyAddress(std::string_view typed, const Settings& s);

}  // namespace velmora

namespace velmora {

// The four kinds the favourites, QR and coupon links are made for. Judged by plain,
// case-sensitive search of the typed text for the hosts in the settings, the first kind
// that holds winning: Tmall item host, Tmall domain, Taobao item host, Taobao domain.
enum class ShopLinkKind { None, TmallItem, TmallShop, TaobaoItem, TaobaoShop };
ShopLinkKind classifyShopLink(std::string_view typed, const Settings& s);
inline bool isItemLink(ShopLinkKind k) { return k == ShopLinkKind::TmallItem || k == ShopLinkKind::TaobaoItem; }

// The host of an address as typed ("" when there is none): after "scheme://", before the
// first "/", "?", "#" or ":".
std::string_view typedHost(std::string_view address);
// The typed host is `domain` or one of its sub-domains, compared as typed (case-sensitive).
bool hostUnder(std::string_view address, std::string_view domain);
// "detail.tmall" of "detail.tmall.com": what the addresses of a host family hold. Empty
// for a host without two labels, so an unset host never matches every address.
std::string firstTwoLabels(std::string_view host);

}  // namespace velmora
