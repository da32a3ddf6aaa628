#pragma once
// Filling placeholder words in a template, in order.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Every (or only the first) occurrence of `word`, scanning once from the start.
std::string fillPlaceholder(std::string_view text, std::string_view word, std::string_view value,
                            bool firstOnly = false);

struct Fill {
  std::string word;
  std::string value;
  // A value the user typed or pasted: later fills never change words inside it.
  bool user = false;
  bool firstOnly = false;
};

inline Fill userFill(std::string word, std::string value, bool firstOnly = false) {
  return Fill{std::move(word), std::move(value), true, firstOnly};
}
inline Fill computedFill(std::string word, std::string value, bool firstOnly = false) {
  return Fill{std::move(word), std::move(value), false, firstOnly};
}

// One first-occurrence fill per value, in order: the template repeats a block per item
// and each item takes the next one (barrage rows, frames, list entries).
std::vector<Fill> itemFills(const std::string& word, const std::vector<std::string>& values, bool user = true);

// Runs the fills in order. User values go in as sentinels first and are put in place
// at the end, so no later word is replaced inside them.
std::string applyFills(std::string text, const std::vector<Fill>& fills);

}  // namespace velmora
