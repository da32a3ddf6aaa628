/*
 * Finds the SKU numbers in an item page's text by pattern and formats them for display.
 */
#include "tools/extract/jd_sku.h"

#include "core/extraction.h"

namespace velmora {

std::vector<std::string> skusIn(std::string_view page) {
  std::vector<std::string> skus;
  // The lazy group ends at the first closing quote followed by data-value, so each SKU stays
  // separate.
  for (const Match& m : findMatches("data-sku=\"(.+?)\" data-value=", page)) skus.push_back(m.group(1));
  return skus;
}

std::string skuList(const std::vector<std::string>& skus) {
  std::string out;
  for (const std::string& s : skus) out += s + ",";
  return out;
}

std::string skuCountText(std::size_t count) { return "检测到有" + std::to_string(count) + "个SKU"; }

JdSkuResult extractJdSkus(const Extraction& extraction, std::string_view url) {
  JdSkuResult result;
  const Page page = extraction.page(url);
  result.fetched = page.fetched;
  // An empty list with fetched true means a page without SKUs, not a failed fetch.
  if (page.fetched) result.skus = skusIn(page.text);
  return result;
}

}  // namespace velmora
