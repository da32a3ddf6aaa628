#pragma once
// Anchor-id extractor: the anchor id ("shop" and digits) of every module of a shop page,
// which a link can jump to with "#".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/extraction.h"

namespace velmora {

// Sub-match 1 is the anchor id, 2 the module title.
std::vector<Match> anchorModulesIn(std::string_view page);

std::string anchorProgressText(int i);        // "正在获取第i个模块ID"
std::string anchorTotalText(int n);           // "总共获取N个模块ID"
std::string anchorCopiedText(std::string_view id);  // "成功复制锚点定位ID：#id"

struct AnchorIdResult {
  bool fetched = false;
  int modules = 0;
};

// Fetches the shop page at `url` (the address to fetch); rows of (number, title,
// anchor id), in page order.
AnchorIdResult extractAnchorIds(const Extraction& extraction, std::string_view url,
                                const std::function<void(int i, int total, Row)>& onRow);

}  // namespace velmora
