#pragma once
// JD SKU extractor: the SKU numbers of a JD item page, in page order.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Extraction;

// Sub-match 1 of every "data-sku=\"...\" data-value=" in the page, duplicates included.
std::vector<std::string> skusIn(std::string_view page);
// "a,b,c," — each SKU followed by a comma.
std::string skuList(const std::vector<std::string>& skus);
// "检测到有N个SKU"
std::string skuCountText(std::size_t count);

struct JdSkuResult {
  bool fetched = false;
  std::vector<std::string> skus;
};

// Fetches the item page (`url`, the address to fetch) and reads its SKUs.
JdSkuResult extractJdSkus(const Extraction& extraction, std::string_view url);

}  // namespace velmora
