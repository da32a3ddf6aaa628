/*
 * Looks for the words of a stored list in a text and sums up the finding as a count, a joined
 * string and a verdict. The list is loaded and split anew for each check, one word to a line.
 */
#include "tools/extract/forbidden_word.h"

#include "core/template_store.h"
#include "core/text_util.h"

namespace velmora {

std::vector<std::string> parseWordList(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  // With "a\nb" the pieces start at 0 and 2, and start then becomes 4, past the size of 3, which
  // ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string word = trim(text.substr(start, end - start));
    // Blank lines must not become words, because an empty string is found in every text.
    if (!word.empty()) words.push_back(std::move(word));
    start = end + 1;
  }
  return words;
}

std::vector<std::string> forbiddenWordsIn(std::string_view copy, const std::vector<std::string>& words) {
  std::vector<std::string> found;
  // A word is reported once however often it occurs, in list order. A word that lies inside
  // another listed word is reported beside it.
  for (const std::string& w : words)
    if (copy.find(w) != std::string_view::npos) found.push_back(w);
  return found;
}

ForbiddenWordsResult checkForbiddenWords(std::string_view copy, const TemplateSource& store) {
  ForbiddenWordsResult result;
  const std::optional<std::string> list = store.load(kForbiddenWordFile);
  const std::vector<std::string> words = list ? parseWordList(*list) : std::vector<std::string>{};
  // A list that is missing, fails its check or holds nothing would give a false all-clear.
  if (words.empty()) {
    result.verdict = "违禁词数据缺失！";
    return result;
  }
  const std::vector<std::string> found = forbiddenWordsIn(copy, words);
  result.count = static_cast<int>(found.size());
  // Each word is followed by a comma, the last one too: "ab" and "cd" give "ab,cd,".
  for (const std::string& w : found) result.found += w + ",";
  if (found.empty()) {
    result.kind = ForbiddenWordsResult::Kind::Clean;
    result.verdict = "您的内容没有违禁词！";
  } else {
    result.kind = ForbiddenWordsResult::Kind::Found;
    result.verdict = "您的内容包含以下" + std::to_string(result.count) + "个违禁词！";
  }
  return result;
}

}  // namespace velmora
