/*
 * Runs pasted code through an ordered table of literal replacements, each pass working on the text
 * the pass before it left.
 */
#include "core/image_addresses.h"

#include "core/text_util.h"

namespace velmora {

std::string replaceTable(std::string text, const std::vector<Replacement>& table) {
  for (const auto& [from, to] : table)
    if (!from.empty()) text = replaceAll(std::move(text), from, to);
  return text;
}

std::string repairImageAddresses(std::string code) {
  // The swaps know nothing of markup, so "https" in visible text changes as well.
  return replaceTable(std::move(code), {
                                           {"_.webp", ""},
                                           {"https", "http"},
                                           {"\"//", "\"http://"},
                                           {"(//", "(http://"},
                                       });
}

}  // namespace velmora
