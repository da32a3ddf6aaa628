/*
 * Replaces words in a template fill by fill while keeping user text out of reach of later fills.
 * applyFills puts a sentinel where a user value belongs, runs the other fills over the text, then
 * swaps sentinels for values. A computed value goes in directly, so later fills do search it.
 */
#include "core/fill.h"

namespace velmora {
namespace {

// Sentinels are built from private-use characters that neither templates nor
// placeholder words contain: U+F8F0, the value's index in U+E000.., U+F8F1.
std::string sentinel(std::size_t index) {
  // This three-byte form is right only for U+0800 to U+FFFF, which covers the code points used
  // here: U+F8F0 gives EF A3 B0.
  auto utf8 = [](char32_t cp) {
    std::string s;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
  };
  std::string s = utf8(0xF8F0);
  // Index in base 4096 within U+E000..U+EFFF keeps each sentinel unique.
  do {
    s += utf8(static_cast<char32_t>(0xE000 + index % 4096));
    index /= 4096;
  } while (index);
  s += utf8(0xF8F1);
  return s;
}

}  // namespace

std::string fillPlaceholder(std::string_view text, std::string_view word, std::string_view value,
                            bool firstOnly) {
  // An empty word would be found at pos again and again without moving on.
  if (word.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    std::size_t hit = text.find(word, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(value);
    // Resumes after the word in the source text, so the inserted value is not searched.
    pos = hit + word.size();
    if (firstOnly) break;
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<Fill> itemFills(const std::string& word, const std::vector<std::string>& values, bool user) {
  std::vector<Fill> fills;
  fills.reserve(values.size());
  for (const std::string& v : values) fills.push_back(Fill{word, v, user, /*firstOnly=*/true});
  return fills;
}

std::string applyFills(std::string text, const std::vector<Fill>& fills) {
  // Points into fills, which outlives this call.
  std::vector<std::pair<std::string, const std::string*>> pending;
  for (const Fill& f : fills) {
    if (f.user) {
      std::string mark = sentinel(pending.size());
      text = fillPlaceholder(text, f.word, mark, f.firstOnly);
      pending.emplace_back(std::move(mark), &f.value);
    } else {
      text = fillPlaceholder(text, f.word, f.value, f.firstOnly);
    }
  }
  for (const auto& [mark, value] : pending) text = fillPlaceholder(text, mark, *value);
  return text;
}

}  // namespace velmora
