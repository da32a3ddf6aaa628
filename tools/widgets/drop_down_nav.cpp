/*
 * Builds two pieces of markup from the form's strings: the navigation bar, and the pop-up panels
 * that belong to its items. generateDropDownNav checks the heights and font size, loads both
 * templates, makes one panel per ticked category and then splits the bar template at a marker,
 * filling both halves with the same list from navigationFills. One list of ten class names feeds
 * bar and panels, which is what ties an item to its panel. Small helpers turn a category number
 * from 1 to 10 into the words and control names used here.
 */
#include "tools/widgets/drop_down_nav.h"

#include "core/form_templates.h"
#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/random_names.h"
#include "core/shop_edition.h"
#include "core/template_source.h"

namespace velmora {

namespace {

const char* const kChineseNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Searched for as a whole when the header is left out, so its spacing and line breaks have to stay
// equal to the template's.
const char* const kHeaderBlock =
    "<!--店招部分开始-->\r\n<div style=\"width:990px; height:店招高度px;\">店招内容</div>\r\n<!--店招部分结束-->";
const char* const kHeaderComment = "<!--以上店招部分和导航部分统一放店招模块区域-->";
// Where the template's part for the shop-header module ends.
const char* const kModuleMarker = "【";

const char* const kNavigationStart = "<!--以下导航内容是放店招模块-->\r\n<!--这是导航条内容开始部分-->\r\n";
const char* const kNavigationEnd = "<!--这是导航条内容结束部分-->\r\n\r\n";
const char* const kPopupStart =
    "<!--以下弹出层内容是放天猫页尾模块-->\r\n<!--这是弹出下拉内容开始部分-->\r\n<div style=\"height:10px;\">\r\n";
const char* const kPopupEnd = "</div>\r\n<!--这是弹出下拉内容结束部分-->";

const char* const kMissing = "自定义导航下拉数据缺失！";

// Category k's pop-up template: the form's, whose only "1"s are its words' suffixes.
std::string popupTemplateFor(std::string_view base, int k) {
  std::string t(base);
  // One character is enough, as the tenth suffix is "0": for k = 10 the word X轴1 becomes X轴0. The
  // swap runs before the fills, so a 1 in the user's content stays.
  const char digit = navSuffix(k)[0];
  for (char& c : t)
    if (c == '1') c = digit;
  return t;
}

std::vector<Fill> navigationFills(const DropDownNavInputs& in, const std::vector<std::string>& names) {
  std::vector<Fill> fills;
  const ShopEdition edition = shopEditionFromText(in.edition);
  // Ten items of 99 make 990 and ten of 95 make 950, the two widths navHeaderWidth gives.
  if (edition == ShopEdition::Professional || edition == ShopEdition::Basic)
    fills.push_back(computedFill("99px", "95px"));
  if (in.headerContent.empty()) {
    fills.push_back(computedFill(kHeaderBlock, ""));
    fills.push_back(computedFill(kHeaderComment, ""));
  } else {
    // The header block is as wide as the edition's column (the template says 990).
    if (const std::string w = navHeaderWidth(in.edition); !w.empty() && w != "990")
      fills.push_back(computedFill("<div style=\"width:990px; height:店招高度px;\">",
                                   "<div style=\"width:" + w + "px; height:店招高度px;\">", true));
    fills.push_back(attributeFill("店招高度", in.headerHeight));
    fills.push_back(userFill("店招内容", in.headerContent));
  }
  fills.push_back(attributeFill("导航高度", in.barHeight));
  fills.push_back(attributeFill("字体大小", in.fontSize));
  // With no font chosen the template's own 微软雅黑 stays.
  if (!in.font.empty()) fills.push_back(computedFill("微软雅黑", in.font));
  for (int k = 1; k <= kNavCategories; ++k) {
    const NavCategory& c = in.categories[k - 1];
    const std::string s = navSuffix(k);
    fills.push_back(userFill(navNameWord(k), c.name));
    fills.push_back(attributeFill("背景颜色" + s, c.background));
    fills.push_back(attributeFill("字体颜色" + s, c.fontColour));
    fills.push_back(attributeFill("分类链接" + s, c.link));
    fills.push_back(computedFill("加粗" + s, c.bold ? "bold" : "normal"));
    fills.push_back(computedFill("弹出CLASS" + s, names[k - 1]));
  }
  return fills;
}

}  // namespace

std::string navSuffix(int k) { return k == 10 ? "0" : std::to_string(k); }
// k less one is the index into the table, so k must lie in 1 to 10; 3 gives 第三分类.
std::string navNameWord(int k) { return std::string("第") + kChineseNumbers[k - 1] + "分类"; }
std::string navCategoryTitle(int k) { return std::string("分类") + kChineseNumbers[k - 1]; }
// Control names use the plain number, so the tenth ends in 10 here and not in the 0 of navSuffix.
std::string navPopupContentControl(int k) { return "下拉弹出内容编辑框" + std::to_string(k); }

std::string navHeaderWidth(const std::string& edition) {
  switch (shopEditionFromText(edition)) {
    case ShopEdition::Tmall: return "990";
    case ShopEdition::Professional:
    case ShopEdition::Basic: return "950";
    // Empty means leave things as they are: navigationFills then keeps the template's width.
    default: return {};
  }
}

std::string navPopupDestination(const std::string& edition) {
  return shopEditionFromText(edition) == ShopEdition::Tmall ? "将代码复制到天猫页尾模块里哦！"
                                                            : "将代码复制到淘宝导航下的第一个自定义模块里哦！";
}

std::vector<SavedField> dropDownNavSavedFields() {
  std::vector<SavedField> f = {
      {"店招宽度", "店招宽度编辑框"},     {"店招高度", "店招高度编辑框"}, {"店招内容", "店招内容编辑框"},
      {"导航高度", "导航高度编辑框"},     {"字体大小", "字体大小编辑框"},
      {"填充背景色", "一键填充背景颜色编辑框"}, {"填充字体色", "一键填充字体颜色编辑框"},
  };
  const std::pair<const char*, const char*> perCategory[] = {
      {"导航名称", "导航名称编辑框"}, {"背景颜色", "背景颜色编辑框"}, {"字体颜色", "字体颜色编辑框"},
      {"分类链接", "分类链接编辑框"}, {"弹出X轴", "弹出X轴编辑框"},   {"弹出Y轴", "弹出Y轴编辑框"},
      {"下拉弹出内容", "下拉弹出内容编辑框"},
  };
  // The ten fields of one key come before the next key, which gives 7 + 7 × 10 = 77 entries in
  // file order.
  for (const auto& [key, control] : perCategory)
    for (int k = 1; k <= kNavCategories; ++k)
      f.push_back({key + std::to_string(k), control + std::to_string(k)});
  return f;
}

DropDownNavResult generateDropDownNav(const DropDownNavInputs& in, const TemplateSource& store) {
  DropDownNavResult result;
  if (auto bad = firstFailure({number("店招高度编辑框", in.headerHeight), number("导航高度编辑框", in.barHeight),
                               number("字体大小编辑框", in.fontSize)})) {
    result.outcome = *bad;
    return result;
  }
  // A list of another length is replaced, since names[k - 1] is read for all ten categories.
  const std::vector<std::string> names = in.classNames.size() == kNavCategories
                                             ? in.classNames
                                             : randomClassNames(kDropDownNavClassPrefix, kNavCategories);

  TemplateJob job;
  job.requiredFiles = {kDropDownNavFile};
  job.file = kDropDownNavFile;
  const auto text = loadJobTemplate(store, job);
  const auto popupBase = formTemplate(kDropDownPopupTemplate);
  if (!text || !popupBase) {
    result.outcome = Outcome::failed(kMissing);
    return result;
  }

  std::string popups;
  for (int k = 1; k <= kNavCategories; ++k) {
    const NavCategory& c = in.categories[k - 1];
    // An unticked category is skipped before its checks, so half-filled fields there stop nothing.
    if (!c.popup) continue;
    if (c.content.empty()) {
      result.outcome = Outcome::invalid(navPopupContentControl(k), "请输入分类" + std::to_string(k) + "的弹出内容");
      result.category = k;
      return result;
    }
    // The offsets stand unquoted in the widget's configuration.
    const std::string x = "弹出X轴编辑框" + std::to_string(k), y = "弹出Y轴编辑框" + std::to_string(k);
    if (auto bad = firstFailure({number(x, c.offsetX, "分类" + std::to_string(k) + "弹出X轴"),
                                 number(y, c.offsetY, "分类" + std::to_string(k) + "弹出Y轴")})) {
      result.outcome = *bad;
      result.category = k;
      return result;
    }
    const std::string s = navSuffix(k);
    // An empty offset is 0: "offset":[,] would leave the configuration unreadable.
    popups += applyFills(popupTemplateFor(*popupBase, k),
                         {scriptNumberFill("X轴" + s, c.offsetX), scriptNumberFill("Y轴" + s, c.offsetY),
                          userFill("弹出内容" + s, c.content), computedFill("弹出CLASS" + s, names[k - 1])});
  }

  // Split the template itself, before any fill: the user's own texts may hold the marker.
  const std::size_t marker = text->find(kModuleMarker);
  const std::string navPart = text->substr(0, marker);
  // Without a marker, substr(0, npos) has already given the whole text to the bar and this part is
  // empty. The marker itself goes into neither part; its length is counted in bytes.
  const std::string afterPart =
      marker == std::string::npos ? std::string() : text->substr(marker + std::string_view(kModuleMarker).size());
  const std::vector<Fill> fills = navigationFills(in, names);

  result.navigation = kNavigationStart + applyFills(navPart, fills) + kNavigationEnd;
  // With no panel, afterPart is dropped too and popups stays empty, which the result dialog uses
  // to disable its second button.
  if (!popups.empty()) result.popups = applyFills(afterPart, fills) + kPopupStart + popups + kPopupEnd;
  result.outcome = Outcome::deliver({}, {});
  return result;
}

}  // namespace velmora
