#pragma once
// The shop edition chosen in a combo box and the offsets full-screen templates take from it.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class ShopEdition { None, Professional, Tmall, Basic };

// "专业版", "天猫版", "基础版"; anything else is None.
ShopEdition shopEditionFromText(std::string_view text);

// "偏移值": the width read as a number, halved and truncated; +100 for the basic edition.
// nullopt when no edition is chosen (the word is then left in place).
std::optional<std::string> editionOffset(std::string_view widthText, ShopEdition edition);

// "下间距": the height truncated to an integer, minus the spacing read as a number.
std::string bottomSpacing(std::string_view heightText, std::string_view spacingText);

}  // namespace velmora
