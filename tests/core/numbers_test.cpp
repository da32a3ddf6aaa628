/*
 * Checks how field text becomes a number and how numbers become text or whole values. parseNumber
 * is lenient and takes the leading number, or 0 if there is none, while readsAsNumber judges the
 * entire field: "12px" parses as 12 but does not read as a number. Parsing and formatting are
 * tried again under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/numbers.h"

using namespace velmora;

TEST(Numbers, ParseLeadingDecimal) {
  struct Case { const char* text; double want; };
  const Case cases[] = {
      {"950", 950},   {"500.8", 500.8}, {"  12px", 12}, {"-3.5", -3.5}, {"+7", 7},
      {"abc", 0},     {"", 0},          {".5", 0.5},    {"1e3", 1000},  {"９５０", 950},
      {"１．５", 1.5}, {"\xE3\x80\x80" "20", 20},      {"20,5", 20},   {"-", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseNumber(c.text), c.want) << c.text;
}

TEST(Numbers, ReadsAsNumberWholeField) {
  struct Case { const char* text; bool number; };
  const Case cases[] = {
      {"950", true},  {"500.8", true}, {".5", true},   {"5.", true},     {"-3", true},  {"+7", true},
      {"９５０", true}, {"１．５", true}, {" 20\t", true}, {"\xE3\x80\x80" "20", true},
      {"", false},    {" ", false},    {"abc", false}, {"12px", false},  {"1,5", false}, {"1.2.3", false},
      {"-", false},   {".", false},    {"1e3", false}, {"20 30", false}, {"百", false},
  };
  for (const Case& c : cases) EXPECT_EQ(readsAsNumber(c.text), c.number) << c.text;
}

TEST(Numbers, ParseIgnoresUserLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer leads to.
  std::string saved = old ? old : "C";
  // The locale is process-wide, so it is restored below. Where neither one is installed, the
  // checks are skipped.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    EXPECT_DOUBLE_EQ(parseNumber("7.5"), 7.5);
    EXPECT_EQ(formatNumber(292.5), "292.5");
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Numbers, FormatShortest13) {
  struct Case { double v; const char* want; };
  // Thirteen significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and prints as
  // "0.3".
  const Case cases[] = {{490, "490"}, {292.5, "292.5"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"},
                        {1.0 / 3, "0.3333333333333"}, {1e20, "1e+20"}, {300.9 - 7.5, "293.4"}};
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.v), c.want);
}

TEST(Numbers, TruncateAndRound) {
  EXPECT_EQ(truncateToInt(475.5), 475);
  EXPECT_EQ(truncateToInt(-2.7), -2);
  EXPECT_EQ(roundHalfAway(2.5), 3);
  EXPECT_EQ(roundHalfAway(-2.5), -3);
  EXPECT_EQ(roundHalfAway(2.4), 2);
}
