/*
 * Turns typed text into numbers and numbers back into text. Reading starts by folding full-width
 * characters; parseNumber then takes a leading number leniently, while readsAsNumber judges the
 * whole field. numberForCode puts the strict test before the lenient read, so "12px" yields
 * nothing rather than 12. The field check relies on the same strict test and derives a readable
 * field name for its message.
 */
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
        // Both ranges run in the same order, so one offset maps them: "５" is U+FF15, and 0xFF15 -
        // 0xFF01 + 0x21 is 0x35, the ASCII "5".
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
  // The sign is taken by hand because from_chars does not accept a leading "+".
  if (i < folded.size() && (folded[i] == '+' || folded[i] == '-')) {
    negative = folded[i] == '-';
    ++i;
  }
  // from_chars never looks at the locale, so "1.5" is 1.5 whatever the user's settings.
  double value = 0;
  const char* first = folded.data() + i;
  const char* last = folded.data() + folded.size();
  // Requiring a digit or a point here keeps from_chars from reading "inf", "nan" or a second minus
  // sign; such text stays 0.
  if (first < last && (*first == '.' || (*first >= '0' && *first <= '9'))) {
    auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
    else if (res.ec != std::errc()) value = 0;
  }
  return negative ? -value : value;
}

bool readsAsNumber(std::string_view text) {
  const std::string folded = foldFullWidth(text);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  std::size_t i = 0, end = folded.size();
  while (i < end && blank(folded[i])) ++i;
  while (end > i && blank(folded[end - 1])) --end;
  if (i < end && (folded[i] == '+' || folded[i] == '-')) ++i;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < end && folded[i] >= '0' && folded[i] <= '9') ++i;
    return i - from;
  };
  const std::size_t whole = digits();
  std::size_t fraction = 0;
  if (i < end && folded[i] == '.') {
    ++i;
    fraction = digits();
  }
  // Anything left over refuses the field, and at least one digit is needed: "5." and ".5" pass,
  // "." does not.
  return i == end && (whole > 0 || fraction > 0);
}

std::string formatNumber(double value) {
  if (value == 0) return "0";  // also folds -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 13);
  return std::string(buf, res.ptr);
}

std::string numberForCode(std::string_view utf8) {
  if (!readsAsNumber(utf8)) return {};
  const double value = parseNumber(utf8);
  // A digit run too long for a double parses as infinity, which must not be written out as a word.
  return std::isfinite(value) ? formatNumber(value) : std::string();
}

long long truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  // Converting a double outside the range of long long is undefined, so values are clamped
  // slightly before the limit of about 9.22e18.
  if (value >= 9.2e18) return std::numeric_limits<long long>::max();
  if (value <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(std::trunc(value));
}

long long roundHalfAway(double value) { return truncateToInt(std::round(value)); }

std::string formatInt(long long value) { return std::to_string(value); }

std::string notANumberMessage(const std::string& label) { return "请输入有效的数字：" + label; }

std::string fieldLabel(std::string label) {
  if (const std::string prefix = "编辑框_"; label.size() > prefix.size() && label.compare(0, prefix.size(), prefix) == 0)
    label.erase(0, prefix.size());
  const auto dropDigits = [&label] {
    while (!label.empty() && ((label.back() >= '0' && label.back() <= '9') || label.back() == '_')) label.pop_back();
  };
  dropDigits();
  for (const std::string suffix : {"编辑框", "组合框", "输入框", "文本框"}) {
    if (label.size() > suffix.size() && label.compare(label.size() - suffix.size(), suffix.size(), suffix) == 0) {
      label.resize(label.size() - suffix.size());
      break;
    }
  }
  // Digits can also stand before the suffix: "宽度1编辑框2" loses "2", then "编辑框", then "1", leaving
  // "宽度".
  dropDigits();
  return label;
}

FieldCheck number(std::string control, std::string text, std::string label) {
  const bool refused = !text.empty() && !readsAsNumber(text);
  // The message must be built before control is moved from on the next line.
  std::string message = notANumberMessage(label.empty() ? fieldLabel(control) : label);
  FieldCheck check = failsWhen(refused, std::move(control), std::move(message));
  // failsWhen leaves the text empty, so it is put back for whoever reads the check.
  check.text = std::move(text);
  return check;
}

}  // namespace velmora
