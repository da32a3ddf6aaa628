#pragma once
// Numbers typed into fields: read leniently, written shortest.
#include <string>
#include <string_view>

namespace velmora {

// Full-width ASCII forms, the ideographic space and "～" folded to their half-width forms.
std::string foldFullWidth(std::string_view utf8);
// The leading decimal number of a field (after folding), in the C locale; 0 when none.
double parseNumber(std::string_view utf8);
// At most 13 significant digits, shortest form, no decimal point for whole values.
std::string formatNumber(double value);
long long truncateToInt(double value);
long long roundHalfAway(double value);
std::string formatInt(long long value);

}  // namespace velmora
