/*
 * Decides whether typed text can be fetched as a web address, and which shop platform and kind of
 * page it names. The strict path is layered: pastedAddress trims and refuses blanks, webAddress
 * adds or checks the scheme and has splitUrl confirm the result, and classifyAddress compares the
 * host with those in the settings. classifyShopLink, typedHost and hostUnder work on the raw text
 * instead, without trimming or changing case, so the two groups can answer differently for the
 * same input.
 */
#include "core/web_address.h"

#include "core/http_client.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

namespace {

// `host` is `domain` itself or one of its sub-domains (never "evil-taobao.com").
bool underDomain(std::string_view host, std::string_view domain) {
  if (domain.empty() || host.size() < domain.size()) return false;
  if (host == domain) return true;
  return host.size() > domain.size() && host.substr(host.size() - domain.size()) == domain &&
         host[host.size() - domain.size() - 1] == '.';
}

// The value of query key `key` in a path with its query, when it is all digits.
std::string digitQueryValue(std::string_view path, std::string_view key) {
  const std::size_t q = path.find('?');
  if (q == std::string_view::npos) return {};
  std::string_view query = path.substr(q + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    // Only the typed key is folded to lower case, so `key` itself must be passed in lower case.
    // The first pair with that key decides: "id=x&id=5" gives an empty result, not 5.
    if (eq != std::string_view::npos && toLowerAscii(pair.substr(0, eq)) == key) {
      const std::string_view value = pair.substr(eq + 1);
      if (!value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos) return std::string(value);
      return {};
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

// JD item pages are "/<digits>.html".
std::string jdItemId(std::string_view path) {
  const std::size_t end = path.find_first_of("?#");
  std::string_view p = path.substr(0, end);
  // Seven characters is the shortest match, "/1.html". Dropping the slash and ".html" leaves size
  // - 6 characters, so "/123.html" (9) gives the three of "123".
  if (p.size() < 7 || p.front() != '/' || p.substr(p.size() - 5) != ".html") return {};
  p = p.substr(1, p.size() - 6);
  if (p.empty() || p.find_first_not_of("0123456789") != std::string_view::npos) return {};
  return std::string(p);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<std::string> pastedAddress(std::string_view typed) {
  std::string address = trim(typed);
  const std::size_t n = address.size();
  // Stepping byte by byte is enough: UTF-8 continuation bytes lie in 0x80 to 0xBF and cannot be
  // mistaken for the lead bytes 0xC2, 0xE2 and 0xE3 tested below.
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    // Reads k bytes ahead and gives 0 past the end, so the tests never read outside the text. A
    // final lone 0xC2 is refused, since 0 <= 0x9F, while a cut-off 0xE2 or 0xE3 sequence matches
    // nothing.
    const auto next = [&](std::size_t k) { return i + k < n ? static_cast<unsigned char>(address[i + k]) : 0u; };
    if (c <= 0x20 || c == 0x7F) return std::nullopt;                            // C0, DEL, space
    if (c == 0xC2 && (next(1) <= 0x9F || next(1) == 0xA0)) return std::nullopt;  // C1, no-break space
    if (c == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) return std::nullopt;  // U+2028/9
    if (c == 0xE3 && next(1) == 0x80 && next(2) == 0x80) return std::nullopt;  // full-width space
  }
  return address;
}

std::optional<std::string> webAddress(std::string_view typed) {
  std::optional<std::string> pasted = pastedAddress(typed);
  if (!pasted || pasted->empty()) return std::nullopt;
  std::string address = std::move(*pasted);
  const std::size_t scheme = address.find("://");
  if (scheme == std::string::npos) {
    // "javascript:", "file:" and the like carry a scheme without the two slashes.
    const std::size_t colon = address.find(':');
    const std::size_t slash = address.find('/');
    // A colon before the first slash starts either a port or a scheme without slashes.
    // "shop.com:8080/a" yields "8080", all digits, and goes on; "javascript:x" yields "x" and is
    // refused, as is an empty port.
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
      const std::string_view port = std::string_view(address).substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
      const bool isPort = !port.empty() && port.find_first_not_of("0123456789") == std::string_view::npos;
      if (!isPort) return std::nullopt;
    }
    address.insert(0, "http://");
  } else {
    const std::string name = toLowerAscii(address.substr(0, scheme));
    if (name != "http" && name != "https") return std::nullopt;
  }
  if (!splitUrl(address)) return std::nullopt;
  return address;
}

std::optional<Outcome> checkAddress(const std::string& control, std::string_view typed,
                                    const std::string& emptyMessage) {
  // This looks at the untrimmed text, so a box holding only blanks passes here and in
  // pastedAddress, and gets the message of the webAddress test instead of emptyMessage.
  if (typed.empty()) return Outcome::invalid(control, emptyMessage);
  if (!pastedAddress(typed)) return Outcome::invalid(control, kAddressWithBreaks);
  if (!webAddress(typed)) return Outcome::invalid(control, "请输入以http://或https://开头的网址");
  return std::nullopt;
}

AddressClass classifyAddress(std::string_view typed, const Settings& s) {
  AddressClass c;
  const auto url = webAddress(typed);
  const auto parts = url ? splitUrl(*url) : std::nullopt;
  if (!parts) return c;
  const std::string& host = parts->host;
  const std::string path = toLowerAscii(parts->path);
  const std::string taobao = toLowerAscii(s.host("taobao_domain"));
  const std::string tmall = toLowerAscii(s.host("tmall_domain"));

  if (!s.host("jd_item_host").empty() && host == toLowerAscii(s.host("jd_item_host"))) {
    c.platform = Platform::Jd;
    c.itemId = jdItemId(path);
    if (!c.itemId.empty()) c.kind = AddressKind::Item;
    return c;
  }
  // Tmall is asked first, so it wins if the settings ever make a host fit both domains.
  if (underDomain(host, tmall)) c.platform = Platform::Tmall;
  else if (underDomain(host, taobao)) c.platform = Platform::Taobao;
  else return c;

  const std::string itemHost = toLowerAscii(s.host(c.platform == Platform::Tmall ? "tmall_item_host" : "taobao_item_host"));
  // Returning even without an id matters: an item host is usually a sub-domain too, and would
  // otherwise reach the shop rule at the end.
  if (!itemHost.empty() && host == itemHost) {
    c.itemId = digitQueryValue(parts->path, "id");
    if (!c.itemId.empty()) c.kind = AddressKind::Item;
    return c;
  }
  const std::string label = host.substr(0, host.find('.'));
  // Has to come before the shop rule, which would take a host like "pages.taobao.com" for a shop,
  // as "pages" is not among the portals.
  if (label == "pages" || label == "huodong" || startsWith(path, "/wow/") || startsWith(path, "/markets/")) {
    c.kind = AddressKind::Campaign;
    return c;
  }
  const std::string mobileShop = toLowerAscii(s.host("MSHOPHOST"));
  if (!mobileShop.empty() && host == mobileShop) {
    if (!digitQueryValue(parts->path, "shop_id").empty()) c.kind = AddressKind::Shop;
    return c;
  }
  // A shop lives on its own sub-domain; the platform's portal and service hosts do not.
  static constexpr std::string_view kPortals[] = {"www", "s", "list", "login", "cart", "buy", "h5", "m"};
  const std::string_view domain = c.platform == Platform::Tmall ? std::string_view(tmall) : std::string_view(taobao);
  // Exactly one label may stand before the domain. With domain "taobao.com", "abc.taobao.com" has
  // 3 + 1 + 10 = 14 characters and fits; "a.b.taobao.com" also has 14, but its label "a" calls for
  // 12, so it stays Other.
  if (host != domain && host.find('.') == label.size() && host.size() == label.size() + 1 + domain.size()) {
    bool portal = false;
    for (std::string_view p : kPortals) portal = portal || label == p;
    if (!portal) c.kind = AddressKind::Shop;
  }
  return c;
}

}  // namespace velmora

namespace velmora {

ShopLinkKind classifyShopLink(std::string_view typed, const Settings& s) {
  auto has = [&](const char* key) {
    const std::string h = s.host(key);
    // An unset host must be skipped, because searching for an empty string succeeds in any text.
    return !h.empty() && typed.find(h) != std::string_view::npos;
  };
  // Each item host is asked before its domain: "detail.tmall.com" also contains "tmall.com", so
  // the domain test would claim item links.
  if (has("tmall_item_host")) return ShopLinkKind::TmallItem;
  if (has("tmall_domain")) return ShopLinkKind::TmallShop;
  if (has("taobao_item_host")) return ShopLinkKind::TaobaoItem;
  if (has("taobao_domain")) return ShopLinkKind::TaobaoShop;
  return ShopLinkKind::None;
}

std::string_view typedHost(std::string_view address) {
  const std::size_t scheme = address.find("://");
  std::string_view rest = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
  return rest.substr(0, rest.find_first_of("/?#:"));
}

bool hostUnder(std::string_view address, std::string_view domain) {
  const std::string_view host = typedHost(address);
  // The size test keeps the subtraction below from wrapping around when the host is shorter than
  // the domain.
  if (domain.empty() || host.size() < domain.size()) return false;
  if (host.substr(host.size() - domain.size()) != domain) return false;
  return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

std::string firstTwoLabels(std::string_view host) {
  const std::size_t first = host.find('.');
  if (first == std::string_view::npos || first == 0) return {};
  const std::size_t second = host.find('.', first + 1);
  if (second == first + 1) return {};
  // Without a second dot `second` is npos and the whole host comes back, so "tmall.com" is
  // returned unchanged.
  return std::string(host.substr(0, second));
}

}  // namespace velmora
