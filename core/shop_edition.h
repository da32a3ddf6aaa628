#pragma once
// The shop edition chosen in a combo box and the offsets full-screen templates take from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fill.h"

namespace velmora {

enum class ShopEdition { None, Professional, Tmall, Basic };

// "专业版", "天猫版", "基础版"; anything else is None.
ShopEdition shopEditionFromText(std::string_view text);

// "偏移值": the width read as a number, halved and truncated; +100 for the basic edition.
// nullopt when no edition is chosen (the word is then left in place).
std::optional<std::string> editionOffset(std::string_view widthText, ShopEdition edition);

// "下间距": the height truncated to an integer, minus the spacing read as a number.
std::string bottomSpacing(std::string_view heightText, std::string_view spacingText);

// The fills every full-width block shares, in this order: "宽度" and "高度" as typed,
// "上间距" as the spacing box shows it, "下间距" from the height and the spacing, and
// "偏移值" from the width and the edition (left out when no edition is chosen).
std::vector<Fill> fullWidthFills(std::string_view widthText, std::string_view heightText,
                                 std::string_view spacingText, ShopEdition edition);

}  // namespace velmora
