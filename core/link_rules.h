#pragma once
// The link engine shared by the link extractors and converters: ids taken from addresses
// and pages, the H5 chat link, host rewrites, and the table of mobile-address rules with
// the orders the tools try them in. Every host and domain comes from the settings.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/settings.h"

namespace velmora {

// Sub-match 1 of the first match of `pattern` in `text` (default flags); "" when none.
std::string firstGroup(std::string_view pattern, std::string_view text);
// The value of the query key `key` when it is `minDigits` to `maxDigits` digits; the key
// is matched whole, so "?userid=1&id=654321" gives 654321 for "id".
std::string queryDigits(std::string_view address, std::string_view key, int minDigits, int maxDigits);
// The shop id a shop page carries ("shopId=" and 5 to 20 digits).
std::string shopIdInPage(std::string_view page);

// "https://" + H5HOST + "/ww/index.htm#!dialog-" + Base64 of the UTF-8 account.
std::string h5ChatLink(std::string_view account, const Settings& s);

// Decodes %XX escapes into raw bytes; a "%" without two hex digits stays as it is.
std::string percentDecodeBytes(std::string_view text);

// `address` with the `domain` ending its host (a whole label, compared without regard to
// case) replaced by `replacement`; only the host changes. An address whose host already
// ends with `replacement` is returned unchanged. "" when the host is not under `domain`.
std::string rewriteHostDomain(std::string_view address, std::string_view domain, std::string_view replacement);

// Fetches a page's text: a plain GET when `plain`, else a default GET; "" on failure.
using PageFetcher = std::function<std::string(const std::string& url, bool plain)>;
class Extraction;
// A PageFetcher through an extraction (which must outlive it).
PageFetcher pageFetch(const Extraction& extraction);

enum class MobileRule {
  Crowdfunding, TaobaoCategory, TmallCategory, TaobaoItem, TmallItem, TravelItem, TravelSite,
  TmallIntlItem, TmallIntl, PharmacyItem, PharmacySite, GroupBuyItem, TmallCampaign, TaobaoDc,
  Tmall, Taobao, WholesaleOffer, WholesaleShop,
};

// One step of a tool's order: the rule and whether its rewritten address goes back into
// the tool's input box.
struct RuleStep {
  MobileRule rule;
  bool writeBack;
};

// The two orders: "提取手机链接" and the mobile preview.
std::span<const RuleStep> mobileLinkOrder();
std::span<const RuleStep> mobilePreviewOrder();

// The first rule of `order` whose test holds for the address; false when none does.
bool firstMobileRule(std::string_view address, std::span<const RuleStep> order, const Settings& s, RuleStep& found);
// Whether a rule reads a page (the dc and wholesale-shop rules).
bool ruleFetches(MobileRule rule);
// The success message of a rule in "提取手机链接" ("" for the rules it never reaches).
std::string ruleMessage(MobileRule rule);

struct MobileLink {
  std::string link;       // R; "" when the rule could not build one
  std::string rewritten;  // the address the rule rewrote (domain rules, group-buy), else ""
  std::string failure;    // why there is no link
};

// Applies one rule to an address (which must pass pastedAddress untrimmed, else there is
// no link). `fetch` is called only by the rules that read a page.
MobileLink applyMobileRule(MobileRule rule, std::string_view address, const Settings& s, const PageFetcher& fetch);

// Said when no rule covers an address.
inline constexpr const char* kNoMobileRule =
    "无法转换该链接：支持淘宝众筹，天猫、淘宝、阿里的首页、分类页和详情页，阿里旅行、天猫国际、天猫医药馆和聚划算的PC端链接";

}  // namespace velmora
