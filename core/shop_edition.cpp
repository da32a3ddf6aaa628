/*
 * Turns the typed width, height and spacing, plus the chosen edition, into the list of fills for a
 * full-width block. The typed texts go in unchanged, and the numbers are parsed only for the two
 * computed values.
 */
#include "core/shop_edition.h"

#include "core/numbers.h"

namespace velmora {

// The whole text must match, so even an added blank gives None.
ShopEdition shopEditionFromText(std::string_view text) {
  if (text == "专业版") return ShopEdition::Professional;
  if (text == "天猫版") return ShopEdition::Tmall;
  if (text == "基础版") return ShopEdition::Basic;
  return ShopEdition::None;
}

std::optional<std::string> editionOffset(std::string_view widthText, ShopEdition edition) {
  // Halved before truncating: a width of 951 gives 475, or 575 for the basic edition.
  const long long w2 = truncateToInt(parseNumber(widthText) / 2);
  switch (edition) {
    case ShopEdition::Professional:
    case ShopEdition::Tmall: return formatInt(w2);
    case ShopEdition::Basic: return formatInt(w2 + 100);
    case ShopEdition::None: break;
  }
  return std::nullopt;
}

// Only the height loses its fraction: 600.9 and 10.5 give 600 - 10.5 = 589.5. A spacing larger
// than the height gives a negative result.
std::string bottomSpacing(std::string_view heightText, std::string_view spacingText) {
  const double h = static_cast<double>(truncateToInt(parseNumber(heightText)));
  return formatNumber(h - parseNumber(spacingText));
}

std::vector<Fill> fullWidthFills(std::string_view widthText, std::string_view heightText,
                                 std::string_view spacingText, ShopEdition edition) {
  std::vector<Fill> fills{
      userFill("宽度", std::string(widthText)),
      userFill("高度", std::string(heightText)),
      userFill("上间距", std::string(spacingText)),
      computedFill("下间距", bottomSpacing(heightText, spacingText)),
  };
  if (auto offset = editionOffset(widthText, edition)) fills.push_back(computedFill("偏移值", *offset));
  return fills;
}

}  // namespace velmora
