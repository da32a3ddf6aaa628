/*
 * Turns a pasted shop, item or campaign address into its mobile counterpart. firstMobileRule walks
 * one of two ordered rule lists and reports the first step whose test holds; applyMobileRule then
 * builds the link, either around an ID or by putting "m." into the host. Two rules read their ID
 * from a page, which they get through the PageFetcher handed in. Hosts and domains come from the
 * settings, and a failure comes back as a message for the user.
 */
#include "core/link_rules.h"

#include <array>

#include "core/extraction.h"
#include "core/pattern_matcher.h"
#include "core/text_util.h"
#include "core/web_address.h"

namespace velmora {

namespace {

// The empty check matters because find("") succeeds at once: an unset host would otherwise match
// every address.
bool contains(std::string_view text, const std::string& piece) {
  return !piece.empty() && text.find(piece) != std::string_view::npos;
}

// A host setting followed by a path, as a piece to search for ("" when unset).
std::string hostPath(const Settings& s, const char* key, std::string_view path) {
  const std::string h = s.host(key);
  return h.empty() ? std::string() : h + std::string(path);
}

// Lets settings text go into a pattern as literal characters: "taobao.com" becomes "taobao\.com",
// whose dot matches just a dot.
std::string escapeForPattern(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view(".\\+*?[^]$(){}=!<>|:-/#").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::size_t hostStart(std::string_view address) {
  const std::size_t scheme = address.find("://");
  return scheme == std::string_view::npos ? 0 : scheme + 3;
}

constexpr const char* kNoItemId = "没有找到宝贝ID，请检查地址";

MobileLink failed(std::string message) { return MobileLink{{}, {}, std::move(message)}; }
MobileLink built(std::string link, std::string rewritten = {}) { return MobileLink{std::move(link), std::move(rewritten), {}}; }

MobileLink itemLink(std::string_view address, const std::string& prefix, int maxDigits = 15) {
  const std::string id = queryDigits(address, "id", 5, maxDigits);
  if (id.empty()) return failed(kNoItemId);
  return built(prefix + id);
}

MobileLink category(std::string_view address, const std::string& domain) {
  // One label before the domain is taken and the rest dropped: parentCatId=12345 on
  // shop123.taobao.com gives the host shop123.m.taobao.com and the fragment "list?catId=12345".
  const std::string shopHost = firstGroup("([a-zA-Z0-9]+\\." + escapeForPattern(domain) + ")", address);
  const std::string catId = firstGroup("parentCatId=(\\d{5,15})", address);
  if (shopHost.empty() || catId.empty()) return failed("没有找到分类ID，请检查分类页地址");
  // The "m." goes on the address just built: shop123.taobao.com becomes shop123.m.taobao.com.
  return built(rewriteHostDomain("http://" + shopHost + "/#list?catId=" + catId, domain, "m." + domain));
}

MobileLink domainRewrite(std::string_view address, const std::string& domain, const std::string& target) {
  // The target can differ from the matched domain: travel and pharmacy sites keep their leading
  // labels but move under the tmall domain.
  std::string r = rewriteHostDomain(address, domain, "m." + target);
  if (r.empty()) return failed(kNoMobileRule);
  return built(r, r);
}

}  // namespace

// Callers read an empty result as "not found", so a pattern's group should ask for at least one
// character.
std::string firstGroup(std::string_view pattern, std::string_view text) {
  const auto matches = findMatches(pattern, text);
  return matches.empty() ? std::string() : matches.front().group(1);
}

// The key must follow "?", "&" or "#", so looking for "id" in "?itemid=12345" finds nothing.
std::string queryDigits(std::string_view address, std::string_view key, int minDigits, int maxDigits) {
  return firstGroup("[?&#]" + escapeForPattern(key) + "=(\\d{" + std::to_string(minDigits) + "," +
                        std::to_string(maxDigits) + "})",
                    address);
}

PageFetcher pageFetch(const Extraction& extraction) {
  // The extraction is held by reference and must outlive the returned function. A failed fetch
  // gives an empty page, which the rules then report as a missing ID.
  return [&extraction](const std::string& url, bool plain) {
    const Page page = plain ? extraction.plainPage(url) : extraction.page(url);
    return page.fetched ? page.text : std::string();
  };
}

std::string shopIdInPage(std::string_view page) { return firstGroup("shopId=(\\d{5,20})", page); }

std::string h5ChatLink(std::string_view account, const Settings& s) {
  return "https://" + s.host("H5HOST") + "/ww/index.htm#!dialog-" + base64Encode(account);
}

// Makes a single pass: "%2541" becomes "%41" and is not decoded again. A "%" without two hex
// digits after it stays, so "%41%4" gives "A%4".
std::string percentDecodeBytes(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() + 0 && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// An empty result tells the caller that the host is not under the domain.
std::string rewriteHostDomain(std::string_view address, std::string_view domain, std::string_view replacement) {
  const std::string host = toLowerAscii(typedHost(address));
  const std::string d = toLowerAscii(domain);
  const std::string r = toLowerAscii(replacement);
  auto endsWithLabel = [&](const std::string& suffix) {
    // The match must begin at a label: "nottaobao.com" ends with "taobao.com" but has no dot
    // before it.
    return !suffix.empty() && host.size() >= suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           (host.size() == suffix.size() || host[host.size() - suffix.size() - 1] == '.');
  };
  if (!endsWithLabel(d)) return {};
  // Without this a mobile host would get a second prefix, since "shop.m.taobao.com" also ends with
  // "taobao.com".
  if (endsWithLabel(r)) return std::string(address);
  const std::size_t at = hostStart(address) + host.size() - d.size();
  std::string out(address);
  out.replace(at, d.size(), replacement);
  return out;
}

namespace {

// The first rule that holds wins, so rules for one kind of page stand before the whole-domain
// rules that could also take such an address. The array size is written out: removing an entry
// without lowering it leaves a default-filled step at the end.
constexpr std::array<RuleStep, 16> kMobileLinkOrder{{
    {MobileRule::Crowdfunding, false}, {MobileRule::TaobaoCategory, false}, {MobileRule::TmallCategory, false},
    {MobileRule::TaobaoItem, false},   {MobileRule::TmallItem, false},      {MobileRule::TravelItem, false},
    {MobileRule::TravelSite, true},    {MobileRule::TmallIntlItem, false},  {MobileRule::TmallIntl, true},
    {MobileRule::PharmacyItem, false}, {MobileRule::PharmacySite, true},    {MobileRule::GroupBuyItem, true},
    {MobileRule::Tmall, true},         {MobileRule::Taobao, true},          {MobileRule::WholesaleOffer, false},
    {MobileRule::WholesaleShop, false},
}};

// This list has no category rules and adds TmallCampaign and TaobaoDc. TmallCampaign has to
// precede Tmall, whose test is the first half of its own.
constexpr std::array<RuleStep, 16> kPreviewOrder{{
    {MobileRule::Crowdfunding, false}, {MobileRule::TaobaoItem, false},     {MobileRule::TmallItem, false},
    {MobileRule::TravelItem, false},   {MobileRule::TravelSite, false},     {MobileRule::TmallIntlItem, false},
    {MobileRule::TmallIntl, true},     {MobileRule::PharmacyItem, false},   {MobileRule::PharmacySite, false},
    {MobileRule::GroupBuyItem, true},  {MobileRule::TmallCampaign, false},  {MobileRule::TaobaoDc, false},
    {MobileRule::Tmall, false},        {MobileRule::Taobao, false},         {MobileRule::WholesaleOffer, false},
    {MobileRule::WholesaleShop, false},
}};

bool ruleHolds(MobileRule rule, std::string_view a, const Settings& s) {
  const std::string taobao = s.host("taobao_domain"), tmall = s.host("tmall_domain");
  switch (rule) {
    case MobileRule::Crowdfunding: return contains(a, hostPath(s, "crowdfunding_host", "/dreamdetail.htm"));
    // An unset domain must stay an empty piece, which contains refuses; "/category" alone would
    // match other sites too.
    case MobileRule::TaobaoCategory: return contains(a, taobao.empty() ? taobao : taobao + "/category");
    case MobileRule::TmallCategory: return contains(a, tmall.empty() ? tmall : tmall + "/category");
    case MobileRule::TaobaoItem: return contains(a, s.host("taobao_item_host"));
    case MobileRule::TmallItem: return contains(a, hostPath(s, "tmall_item_host", "/item.htm"));
    case MobileRule::TravelItem: return contains(a, hostPath(s, "travel_item_host", "/item.htm"));
    case MobileRule::TravelSite: return hostUnder(a, s.host("travel_domain"));
    case MobileRule::TmallIntlItem: return contains(a, s.host("tmall_intl_item_host"));
    case MobileRule::TmallIntl: return hostUnder(a, s.host("tmall_intl_domain"));
    case MobileRule::PharmacyItem: return contains(a, hostPath(s, "pharmacy_item_host", "/item.htm"));
    case MobileRule::PharmacySite: return hostUnder(a, s.host("pharmacy_domain"));
    case MobileRule::GroupBuyItem: return contains(a, hostPath(s, "group_buy_detail_host", "/home.htm"));
    case MobileRule::TmallCampaign:
      return hostUnder(a, tmall) && a.substr(hostStart(a) + typedHost(a).size()).starts_with("/campaign");
    case MobileRule::TaobaoDc: return contains(a, taobao.empty() ? taobao : taobao + "/dc");
    case MobileRule::Tmall: return hostUnder(a, tmall);
    case MobileRule::Taobao: return hostUnder(a, taobao);
    case MobileRule::WholesaleOffer: return contains(a, hostPath(s, "wholesale_item_host", "/offer"));
    case MobileRule::WholesaleShop: return hostUnder(a, s.host("wholesale_domain"));
  }
  return false;
}

}  // namespace

std::span<const RuleStep> mobileLinkOrder() { return kMobileLinkOrder; }
std::span<const RuleStep> mobilePreviewOrder() { return kPreviewOrder; }

// The found step is written just on success; on false it keeps what the caller put there.
bool firstMobileRule(std::string_view address, std::span<const RuleStep> order, const Settings& s, RuleStep& found) {
  for (const RuleStep& step : order) {
    if (ruleHolds(step.rule, address, s)) {
      found = step;
      return true;
    }
  }
  return false;
}

// Has to name the rules whose case in applyMobileRule calls fetch; a new case that fetches belongs
// here too.
bool ruleFetches(MobileRule rule) { return rule == MobileRule::TaobaoDc || rule == MobileRule::WholesaleShop; }

std::string ruleMessage(MobileRule rule) {
  switch (rule) {
    case MobileRule::Crowdfunding: return "提取淘宝众筹无线链接成功！";
    case MobileRule::TaobaoCategory: return "提取淘宝分类页成功！";
    case MobileRule::TmallCategory: return "提取天猫分类页成功！";
    case MobileRule::TaobaoItem: return "提取淘宝无线详情成功！";
    case MobileRule::TmallItem: return "提取天猫无线详情成功！";
    case MobileRule::TravelItem: return "提取阿里旅行无线详情成功！";
    case MobileRule::TravelSite: return "提取阿里旅行无线首页成功！";
    case MobileRule::TmallIntlItem: return "提取天猫国际无线详情成功！";
    case MobileRule::TmallIntl: return "提取天猫国际无线首页成功！";
    case MobileRule::PharmacyItem: return "提取天猫医药馆无线详情成功！";
    case MobileRule::PharmacySite: return "提取天猫医药馆无线首页成功！";
    case MobileRule::GroupBuyItem: return "提取聚划算无线详情成功！";
    case MobileRule::Tmall: return "提取天猫无线首页链接成功！";
    case MobileRule::Taobao: return "提取淘宝无线首页链接成功！";
    case MobileRule::WholesaleOffer: return "提取阿里无线详情链接成功！";
    case MobileRule::WholesaleShop: return "提取阿里首页无线链接成功！";
    case MobileRule::TmallCampaign:
    case MobileRule::TaobaoDc: return {};
  }
  return {};
}

// Takes the rule as given: apart from TmallCampaign, the cases do not repeat ruleHolds and fail
// when the ID or domain they need is absent.
MobileLink applyMobileRule(MobileRule rule, std::string_view a, const Settings& s, const PageFetcher& fetch) {
  // The converters check what was pasted; a rule never builds a link around a line break.
  if (!pastedAddress(a) || trim(a).size() != a.size()) return {{}, {}, kAddressWithBreaks};
  const std::string h5 = s.host("H5HOST");
  const std::string taobao = s.host("taobao_domain"), tmall = s.host("tmall_domain");
  switch (rule) {
    case MobileRule::Crowdfunding: return itemLink(a, "http://" + h5 + "/dream/detail.html?pid=");
    case MobileRule::TaobaoCategory: return category(a, taobao);
    case MobileRule::TmallCategory: return category(a, tmall);
    case MobileRule::TaobaoItem: return itemLink(a, "http://" + h5 + "/awp/core/detail.htm?id=");
    case MobileRule::TmallItem:
    case MobileRule::PharmacyItem: return itemLink(a, "https://" + s.host("tmall_mobile_item_host") + "/item.htm?id=");
    case MobileRule::TravelItem: return itemLink(a, "https://" + h5 + "/trip/travel-detail/index/index.html?id=");
    case MobileRule::TravelSite: return domainRewrite(a, s.host("travel_domain"), tmall);
    case MobileRule::TmallIntlItem:
      return itemLink(a, "https://" + s.host("tmall_intl_mobile_item_host") + "/item.htm?id=");
    case MobileRule::TmallIntl: return domainRewrite(a, s.host("tmall_intl_domain"), s.host("tmall_intl_domain"));
    case MobileRule::PharmacySite: return domainRewrite(a, s.host("pharmacy_domain"), tmall);
    case MobileRule::GroupBuyItem: {
      // Dropping underscores makes "item_id=12345" and "itemid=12345" read alike. It touches the
      // whole address, and this changed address is handed back even when no ID is found.
      std::string plain = replaceAll(std::string(a), "_", "");
      const std::string id = queryDigits(plain, "itemid", 5, 15);
      if (id.empty()) return MobileLink{{}, plain, kNoItemId};
      return built("https://" + s.host("group_buy_host") + "/m/jusp/alone/detailwap/mtp.htm?item_id=" + id, plain);
    }
    case MobileRule::TmallCampaign: {
      if (!ruleHolds(rule, a, s)) return failed(kNoMobileRule);
      // The host is rewritten on its own so that "/h5" can go between it and the path:
      // x.tmall.com/campaign/a becomes x.m.tmall.com/h5/campaign/a.
      std::string host = rewriteHostDomain(a.substr(0, hostStart(a) + typedHost(a).size()), tmall, "m." + tmall);
      std::string r = host + "/h5" + std::string(a.substr(hostStart(a) + typedHost(a).size()));
      return built(r, r);
    }
    case MobileRule::TaobaoDc: {
      const auto url = webAddress(a);
      // An address webAddress refuses is not fetched and ends in the same message as a page
      // without the ID. The fetched page is a temporary that lives until firstGroup has returned
      // its copy.
      const std::string id = url ? firstGroup("userId=(\\d+)", fetch(*url, true)) : std::string();
      if (id.empty()) return failed("没有找到店铺userId，请检查承接页地址");
      return built("https://" + h5 + "/m-activity-out/contract1212.html?&userId=" + id + "&path=/dc-3773.htm");
    }
    case MobileRule::Tmall: return domainRewrite(a, tmall, tmall);
    case MobileRule::Taobao: return domainRewrite(a, taobao, taobao);
    case MobileRule::WholesaleOffer: {
      // Here the ID sits in the path and must be followed by ".html": "offer/12345.html" gives
      // 12345.
      const std::string id = firstGroup("offer/(\\d{5,15})\\.html", a);
      if (id.empty()) return failed(kNoItemId);
      return built("http://" + s.host("wholesale_mobile_host") + "/offer/" + id + ".html");
    }
    case MobileRule::WholesaleShop: {
      const auto url = webAddress(a);
      // The ID is read from the shop's page, at the first "b2b-" followed by at least five digits.
      const std::string id = url ? firstGroup("b2b-(\\d{5,15})", fetch(*url, true)) : std::string();
      if (id.empty()) return failed("没有找到店铺ID（b2b-），请检查地址");
      return built("http://" + s.host("wholesale_mobile_host") + "/winport/b2b-" + id + ".html");
    }
  }
  return failed(kNoMobileRule);
}

}  // namespace velmora
