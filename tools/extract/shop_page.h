#pragma once
// What the shop-page extractors share about shop pages.
#include <string>

namespace velmora {

// A module's row number as the lists show it: "第i个模块".
inline std::string moduleNumber(int i) { return "第" + std::to_string(i) + "个模块"; }

}  // namespace velmora
