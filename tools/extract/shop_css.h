#pragma once
// Shop stylesheet extractor: a shop's edition, its design name and the stylesheet the
// shop uploaded, with the judgement whether that stylesheet holds rights beyond the
// navigation bar.
#include <string>
#include <string_view>

#include "core/outcome.h"

namespace velmora {

class Extraction;
struct Settings;

// "专业版", "天猫版" or "基础版" by the badges and marks the page carries, searched in
// that order with a later hit winning; empty when there is none.
std::string shopEditionOf(std::string_view page, const Settings& s);
// The design name the page shows after "店铺设计："; "无" when it shows none.
std::string designNameOf(std::string_view page);
// The address of the shop's uploaded stylesheet; empty when the page links none.
std::string stylesheetAddressOf(std::string_view page, const Settings& s);

enum class CssPermission {
  NotJudged,  // the stylesheet does not style the page content at all
  None,       // every content rule belongs to the navigation bar
  Granted,    // rules beyond the navigation bar: the shop bought stylesheet rights
};
CssPermission cssPermissionOf(std::string_view css);
// The stylesheet without the page-content and navigation prefixes, ready to paste.
std::string cleanStylesheet(std::string css);

struct ShopStylesheetResult {
  enum class Kind { NotFetched, NoStylesheet, StylesheetNotFetched, Copied };
  Kind kind = Kind::NotFetched;
  std::string edition;
  std::string design;
  CssPermission permission = CssPermission::NotJudged;
  std::string css;  // cleaned
};

// What a run says: the code with "复制CSS代码成功", or why there is none.
Outcome shopCssOutcome(const ShopStylesheetResult& r);
// The shop's edition, design name and stylesheet rights in one line.
std::string shopCssSummary(const ShopStylesheetResult& r);

// Plain GETs of the shop page (`url`, the address to fetch) and of its stylesheet.
ShopStylesheetResult extractShopStylesheet(const Extraction& extraction, std::string_view url,
                                           const Settings& s);

}  // namespace velmora
