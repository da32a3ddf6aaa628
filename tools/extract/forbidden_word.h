#pragma once
// Forbidden-word checker: which words of the protected word list occur in a piece of
// shop copy.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TemplateSource;

inline constexpr const char* kForbiddenWordFile = "违禁词.txt";
// Checking nothing would end in "no forbidden words", an all-clear for nothing.
inline constexpr const char* kForbiddenCopyMissing = "请输入您要查找的词/文案";

// One word or phrase per line (CR LF or LF), blanks around a word dropped, blank lines
// ignored.
std::vector<std::string> parseWordList(std::string_view text);
// The listed words that occur in `copy`, in list order. Both are UTF-8, so a word is
// only ever found on whole characters.
std::vector<std::string> forbiddenWordsIn(std::string_view copy, const std::vector<std::string>& words);

struct ForbiddenWordsResult {
  enum class Kind { ListMissing, Clean, Found };
  Kind kind = Kind::ListMissing;
  std::string found;    // "w1,w2," — each word found followed by a comma
  std::string verdict;  // the text of the verdict label
  int count = 0;
};

ForbiddenWordsResult checkForbiddenWords(std::string_view copy, const TemplateSource& store);

}  // namespace velmora
