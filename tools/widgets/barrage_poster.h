#pragma once
// Full-width poster with sixteen scrolling comment lines.
#include <array>
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

inline constexpr int kBarrageLines = 16;

struct BarragePosterInputs {
  std::string width;
  std::string height;
  std::string edition;
  std::string spacing;
  std::string direction;  // "从左到右" or "从右到左"
  std::string background;
  std::array<std::string, kBarrageLines> texts, sizes, colours, speeds;
};

// The sixteen sample comments the form starts with.
const std::array<std::string, kBarrageLines>& barrageSampleTexts();
// A comment with every ASCII blank written as "&nbsp;"; other white space stays.
std::string barrageText(const std::string& text);
// The fills in the order the poster needs them.
std::vector<Fill> barrageFills(const BarragePosterInputs& in);
// Nothing is checked: an empty field fills an empty text.
Outcome generateBarragePoster(const BarragePosterInputs& in, const TemplateSource& store);

// Random values for the sixteen lines, drawn from a generator seeded from the system's
// entropy: sizes 12–22, speeds 8–25, and colours in each line's letter/digit pattern.
std::array<std::string, kBarrageLines> randomBarrageSizes();
std::array<std::string, kBarrageLines> randomBarrageSpeeds();
std::array<std::string, kBarrageLines> randomBarrageColours();
// The letter/digit pattern of line k (1..16), "L" for a letter a–f and "D" for a digit.
const char* barrageColourPattern(int line);

}  // namespace velmora
