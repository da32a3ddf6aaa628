/*
 * Fetches one shop page, picks out its modules with a regular expression and hands each on as a
 * row, while the result tells whether the page came and how many modules matched. A failed fetch
 * ends early with zero modules and no row.
 */
#include "tools/extract/anchor_id.h"

#include "tools/extract/shop_page.h"

namespace velmora {

std::vector<Match> anchorModulesIn(std::string_view page) {
  return findMatches("J_TModule.+?id=\"(shop\\d+)\".+?data-title=\"(.+?)\"", page);
}

std::string anchorProgressText(int i) { return "正在获取第" + std::to_string(i) + "个模块ID"; }
std::string anchorTotalText(int n) { return "总共获取" + std::to_string(n) + "个模块ID"; }
std::string anchorCopiedText(std::string_view id) { return "成功复制锚点定位ID：#" + std::string(id); }

AnchorIdResult extractAnchorIds(const Extraction& extraction, std::string_view url,
                                const std::function<void(int, int, Row)>& onRow) {
  AnchorIdResult result;
  const Page page = extraction.page(url);
  result.fetched = page.fetched;
  if (!page.fetched) return result;
  const std::vector<Match> modules = anchorModulesIn(page.text);
  result.modules = static_cast<int>(modules.size());
  // The columns turn the match order round: a module with id "shop12" and title "Sale" becomes
  // (number, "Sale", "shop12").
  extraction.rows(
      modules,
      [](int i, const Match& m) -> std::optional<Row> { return Row{moduleNumber(i), m.group(2), m.group(1)}; },
      onRow);
  return result;
}

}  // namespace velmora
