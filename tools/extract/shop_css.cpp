/*
 * Reads a shop page as plain text, with no HTML parsing, for the shop's edition, design name and
 * uploaded stylesheet, then fetches that stylesheet, judges it and strips its prefixes.
 * extractShopStylesheet drives the run: the second fetch uses an address built from the first
 * page's text, and the result's kind records how far the run got. shopCssOutcome and
 * shopCssSummary only turn a finished result into text for the user.
 */
#include "tools/extract/shop_css.h"

#include "core/extraction.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

namespace {

constexpr std::string_view kPageContent = "#page #content";
constexpr std::string_view kNavigation = "tshop-pbsm-shop-nav-ch";

std::size_t occurrences(std::string_view text, std::string_view word) {
  std::size_t n = 0;
  // Resuming behind each hit counts occurrences that don't overlap. The word must not be empty, or
  // the search would never move on.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size())) ++n;
  return n;
}

}  // namespace

std::string shopEditionOf(std::string_view page, const Settings& s) {
  struct Mark {
    std::string text;
    const char* edition;
  };
  const Mark marks[] = {
      {s.expandHosts("DESIGNCDN/tps/i4/TB1sa.tGFXXXXc.XFXXW7_A_FXX-113-21.png"), "专业版"},
      {s.expandHosts("TMALLMARK"), "天猫版"},
      {s.expandHosts("DESIGNCDN/tps/i2/TB15UWFGVXXXXcwXFXXW7_A_FXX-113-21.png"), "基础版"},
  };
  std::string edition;
  // Empty marks are skipped because an empty string is found in every page and would set its
  // edition.
  for (const Mark& m : marks)
    if (!m.text.empty() && page.find(m.text) != std::string_view::npos) edition = m.edition;
  return edition;
}

std::string designNameOf(std::string_view page) {
  if (page.find("店铺设计：") == std::string_view::npos) return "无";
  return between(between(page, "店铺设计", "J_TShowForSeller"), ">", "</a>");
}

std::string stylesheetAddressOf(std::string_view page, const Settings& s) {
  const std::string host = s.host("DESIGNCDN");
  // With no host the marker would start with three slashes and name no server, so nothing is
  // searched.
  if (host.empty()) return {};
  const std::string marker = "<link rel=\"stylesheet\" href=\"//" + host + "/bao/uploaded";
  if (page.find(marker) == std::string_view::npos) return {};
  const std::string path = between(page, marker, ".css");
  if (path.empty()) return {};
  return "http://" + host + "/bao/uploaded" + path + ".css";
}

CssPermission cssPermissionOf(std::string_view css) {
  const std::size_t content = occurrences(css, kPageContent);
  if (content == 0) return CssPermission::NotJudged;
  // Only the two counts are compared: 3 content prefixes with 3 navigation names give None, 3 with
  // 2 give Granted.
  return content == occurrences(css, kNavigation) ? CssPermission::None : CssPermission::Granted;
}

std::string cleanStylesheet(std::string css) {
  // "#page #content .tshop-pbsm-shop-nav-ch a{}" ends up as "a{}" behind two spaces.
  css = replaceAll(std::move(css), kPageContent, "");
  return replaceAll(std::move(css), ".tshop-pbsm-shop-nav-ch", "");
}

ShopStylesheetResult extractShopStylesheet(const Extraction& extraction, std::string_view url,
                                           const Settings& s) {
  ShopStylesheetResult result;
  const Page page = extraction.plainPage(url);
  if (!page.fetched) return result;
  result.edition = shopEditionOf(page.text, s);
  result.design = designNameOf(page.text);
  const std::string stylesheet = stylesheetAddressOf(page.text, s);
  if (stylesheet.empty()) {
    result.kind = ShopStylesheetResult::Kind::NoStylesheet;
    return result;
  }
  const Page css = extraction.plainPage(stylesheet);
  if (!css.fetched) {
    result.kind = ShopStylesheetResult::Kind::StylesheetNotFetched;
    return result;
  }
  result.kind = ShopStylesheetResult::Kind::Copied;
  // Judged on the text as fetched, since cleaning removes the very strings that are counted.
  result.permission = cssPermissionOf(css.text);
  result.css = cleanStylesheet(css.text);
  return result;
}

Outcome shopCssOutcome(const ShopStylesheetResult& r) {
  using Kind = ShopStylesheetResult::Kind;
  switch (r.kind) {
    case Kind::NotFetched: return Outcome::failed("请检查是否输入正确");
    case Kind::NoStylesheet: return Outcome::failed("没有找到店铺CSS代码！");
    case Kind::StylesheetNotFetched: return Outcome::failed("获取店铺CSS代码失败，请稍后再试！");
    case Kind::Copied: break;
  }
  return Outcome::deliver(r.css, "复制CSS代码成功");
}

std::string shopCssSummary(const ShopStylesheetResult& r) {
  std::string rights = "店铺设计：" + r.design;
  if (r.permission == CssPermission::None) rights = "店铺设计：无";
  else if (r.permission == CssPermission::Granted) rights = "有CSS权限";
  return "旺铺版本：" + (r.edition.empty() ? std::string("未知") : r.edition) + " " + rights;
}

}  // namespace velmora
