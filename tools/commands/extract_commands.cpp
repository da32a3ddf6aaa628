// Extractors as commands: what the window lists (one row a line, fields split by tabs) or
// copies goes to standard output, one progress line per item to standard error.
#include <string>

#include "core/extraction.h"
#include "core/http_client.h"
#include "core/settings.h"
#include "core/web_address.h"
#include "tools/commands/commands.h"
#include "tools/extract/anchor_id.h"
#include "tools/extract/coupon_link.h"
#include "tools/extract/forbidden_word.h"
#include "tools/extract/jd_sku.h"
#include "tools/extract/module_code.h"
#include "tools/extract/shop_css.h"

namespace velmora {
namespace {

Extraction fetcher(const Settings& s) { return Extraction(HttpClient(s), nullptr); }

std::string rowLine(const Row& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
  return line + "\n";
}

}  // namespace

void addExtractCommands(std::vector<Command>& out) {
  out.push_back({"anchor-ids",
                 "提取锚点定位ID（天猫淘宝）",
                 {textInput("address", "编辑框_网址", "店铺或活动页地址 (shop or campaign page address)",
                            settings().get("samples", "shop_home"))},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("编辑框_网址", typed, "请输入网址")) return *invalid;
                   std::string rows;
                   const AnchorIdResult r =
                       extractAnchorIds(fetcher(settings()), *webAddress(typed), [&](int i, int, Row row) {
                         rows += rowLine(row);
                         if (c.progress) c.progress(anchorProgressText(i));
                       });
                   if (!r.fetched) return Outcome::failed(kPageNotFetched);
                   return Outcome::deliver(rows, anchorTotalText(r.modules));
                 }});
  out.push_back({"module-code",
                 "一键提取自定义模块代码（天猫淘宝）",
                 {textInput("address", "店铺地址编辑框", "店铺首页地址 (shop home page address)",
                            settings().get("samples", "shop_home"))},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("店铺地址编辑框", typed, "请输入店铺首页地址")) return *invalid;
                   // A module's code runs over many lines: each comes after a line naming it.
                   std::string blocks;
                   const ModuleCodeResult r =
                       extractModuleCode(fetcher(settings()), *webAddress(typed), [&](int i, int total, Row row) {
                         blocks += "<!-- " + row.at(0) + "\t" + row.at(1) + " -->\n" + row.at(2) + "\n";
                         if (c.progress) c.progress(std::to_string(i) + "/" + std::to_string(total) + " " + row.at(1));
                       });
                   if (!r.fetched) return Outcome::failed(kPageNotFetched);
                   if (r.rows == 0) return Outcome::failed(kNoModuleCode);
                   return Outcome::deliver(blocks, moduleCodeTotalText(r.rows));
                 }});
  out.push_back({"jd-sku",
                 "一键提取京东SKU",
                 {textInput("address", "京东宝贝地址编辑框", "京东宝贝地址 (JD item address)", settings().get("samples", "jd_item"))},
                 [](const CommandValues& v, const CommandContext&) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("京东宝贝地址编辑框", typed, "请输入京东宝贝地址")) return *invalid;
                   const JdSkuResult r = extractJdSkus(fetcher(settings()), *webAddress(typed));
                   if (!r.fetched) return Outcome::failed(kPageNotFetched);
                   // Nothing found is not a success.
                   if (r.skus.empty()) return Outcome::failed(skuCountText(0));
                   return Outcome::deliver(skuList(r.skus), skuCountText(r.skus.size()));
                 }});
  out.push_back({"shop-css",
                 "天猫淘宝获取店铺CSS代码",
                 {textInput("address", "获取CSS店铺地址1", "店铺地址 (shop address)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("获取CSS店铺地址1", typed, "请输入店铺地址")) return *invalid;
                   const Settings s = settings();
                   const ShopStylesheetResult r = extractShopStylesheet(fetcher(s), *webAddress(typed), s);
                   if (r.kind != ShopStylesheetResult::Kind::NotFetched && c.progress)
                     c.progress(shopCssSummary(r));
                   return shopCssOutcome(r);
                 }});
  out.push_back({"coupon-links",
                 "提取店铺红包链接（天猫淘宝承接页）",
                 {textInput("address", "编辑框_网址", "承接页地址 (campaign or dc landing page address)"),
                  flagInput("mobile", "选择框_转换无线", "转换无线 (mobile links)")},
                 [](const CommandValues& v, const CommandContext&) {
                   const std::string& typed = value(v, "address");
                   const Settings s = settings();
                   if (auto bad = checkCouponAddress(typed, s)) return *bad;
                   const CouponPage kind = couponPageOf(typed, s);
                   const Page page = fetcher(s).page(*webAddress(typed));
                   if (!page.fetched) return Outcome::failed(kPageNotFetched);
                   const std::vector<Coupon> coupons = couponsIn(kind, page.text, isOn(v, "mobile"), s);
                   if (coupons.empty()) return Outcome::failed(kNoCoupons);
                   std::string rows;
                   for (std::size_t i = 0; i < coupons.size(); ++i)
                     rows += rowLine({couponRowTitle(int(i) + 1), coupons[i].label, coupons[i].link});
                   return Outcome::deliver(rows, "共" + std::to_string(coupons.size()) + "个红包");
                 }});
  out.push_back({"forbidden-words",
                 "查找违禁词",
                 {textInput("copy", "编辑框_被查找词", "文案 (the copy to check)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& copy = value(v, "copy");
                   if (copy.empty()) return Outcome::invalid("编辑框_被查找词", kForbiddenCopyMissing);
                   const ForbiddenWordsResult r = checkForbiddenWords(copy, c.store);
                   if (r.kind == ForbiddenWordsResult::Kind::ListMissing) return Outcome::failed(r.verdict);
                   return Outcome::deliver(r.found, r.verdict);
                 }});
}

}  // namespace velmora
