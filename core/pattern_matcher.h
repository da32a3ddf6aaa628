#pragma once
// Regular expressions of the extractors and downloaders, in the ECMAScript-3 dialect the
// tools' patterns are written for: case-insensitive, multi-line and global by default;
// "." matches anything but "\n" (a "\r" included); "\w", "\d" and "\s" are ASCII; a
// backslash before a character with no escape meaning stands for that character ("\<").
//
// Subjects are UTF-8. An invalid byte in a subject is replaced by U+FFFD once, before
// matching, so every match text is valid UTF-8 and "." always takes a whole character.
// Runs are bounded: a pattern that would backtrack without end stops at the match limit
// and the run fails (findAll returns false) rather than hanging or reporting a partial list.
//
// Case-insensitive matching folds like ECMAScript without the "u" flag: U+017F and U+212A
// match only themselves, never "s" or "k".
//
// A plain value: a copy keeps the last run's pattern, subject and matches (after
// findAllIn, the subject is still the caller's text). One matcher is
// used by one thread at a time; separate matchers may run on any threads at once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class PatternMatcher {
 public:
  // Compiles `pattern` and collects its matches in `subject`. With `quoteWord` every
  // "#引号" in the pattern stands for a double quote. False when the pattern is rejected
  // or the run hits its limits; matchCount() is then 0.
  bool findAll(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
               bool multiLine = true, bool global = true, bool quoteWord = false);
  // findAll on the caller's text where it lies, without copying it: the text must stay
  // alive and unchanged while this matcher (or a copy) is read. Valid UTF-8 is only
  // checked, never copied (a view into a Utf8Text, such as a fetched page's text, not
  // even checked); invalid text gets a repaired private copy as with findAll.
  bool findAllIn(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
                 bool multiLine = true, bool global = true, bool quoteWord = false);

  int matchCount() const;
  // Match i (from 1); empty when out of range. `position`, when given, receives the
  // match's byte offset in subject() (std::string::npos when there is none).
  std::string matchText(int i, std::size_t* position = nullptr) const;
  // Group j (from 1) of match i; empty when out of range or when the group took no part.
  std::string subMatch(int i, int j, std::size_t* position = nullptr) const;
  // Number of capture groups of match 1 (0 without a match).
  int subMatchCount() const;
  // The subject with every match of the last run replaced: "$1".."$99" groups, "$&" the
  // match, "$`" and "$'" the text before and after it, "$$" a dollar sign.
  std::string replaceAll(std::string_view replacement) const;

  // The pattern of the last findAll (after the quote word), empty before the first.
  const std::string& pattern() const { return pattern_; }
  // The subject of the last run, with invalid UTF-8 already replaced.
  std::string_view subject() const { return owns_ ? std::string_view(owned_) : view_; }

  // The pattern as handed to the engine; exposed for tests. `caseless` writes the
  // letters whose folding differs from ECMAScript's ("s", "k", U+017F, U+212A) exactly.
  static std::string translatePattern(std::string_view ecmaPattern, bool caseless = false);
  // Runs of plain text (three bytes or more, the longest first, at most three) that every
  // match must contain. A subject without one of them has no match, which a literal
  // search tells at once: a pattern that finds nothing would otherwise try every
  // position in the page.
  static std::vector<std::string> requiredLiterals(std::string_view ecmaPattern);

 private:
  bool run(std::string_view pattern, bool caseSensitive, bool multiLine, bool global, bool quoteWord);
  std::size_t offset(int i, int j, bool end) const;

  std::string pattern_;
  std::string owned_;      // the subject when findAll copied it (or repaired it)
  std::string_view view_;  // else the caller's subject
  bool owns_ = true;
  std::size_t groups_ = 0;
  std::vector<std::size_t> offsets_;  // per match: (groups_ + 1) start/end pairs
};

}  // namespace velmora
