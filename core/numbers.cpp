#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velmora {

std::string foldFullWidth(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // U+FF01..U+FF5E are EF BC 81..EF BD 9E; U+3000 is E3 80 80.
    if (b0 == 0xEF && i + 2 < s.size()) {
      const auto b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
      unsigned cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
      if (cp >= 0xFF01 && cp <= 0xFF5E) {
        out.push_back(static_cast<char>(cp - 0xFF01 + 0x21));
        i += 3;
        continue;
      }
    }
    if (b0 == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) == 0x80) {
      out.push_back(' ');
      i += 3;
      continue;
    }
    out.push_back(s[i]);
    ++i;
  }
  return out;
}

double parseNumber(std::string_view text) {
  const std::string folded = foldFullWidth(text);
  std::size_t i = 0;
  while (i < folded.size() && (folded[i] == ' ' || folded[i] == '\t' || folded[i] == '\r' ||
                               folded[i] == '\n' || folded[i] == '\v' || folded[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < folded.size() && (folded[i] == '+' || folded[i] == '-')) {
    negative = folded[i] == '-';
    ++i;
  }
  // from_chars never looks at the locale, so "1.5" is 1.5 whatever the user's settings.
  double value = 0;
  const char* first = folded.data() + i;
  const char* last = folded.data() + folded.size();
  if (first < last && (*first == '.' || (*first >= '0' && *first <= '9'))) {
    auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
    else if (res.ec != std::errc()) value = 0;
  }
  return negative ? -value : value;
}

std::string formatNumber(double value) {
  if (value == 0) return "0";  // also folds -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 13);
  return std::string(buf, res.ptr);
}

long long truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2e18) return std::numeric_limits<long long>::max();
  if (value <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(std::trunc(value));
}

long long roundHalfAway(double value) { return truncateToInt(std::round(value)); }

std::string formatInt(long long value) { return std::to_string(value); }

}  // namespace velmora
