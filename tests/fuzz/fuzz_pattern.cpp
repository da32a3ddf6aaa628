// The extractors' pattern matcher: any pattern, any subject, any flags. No crash, valid
// UTF-8 out, match positions inside the subject, and the run ends (libFuzzer's -timeout).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/pattern_matcher.h"
#include "core/utf8_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = bytes[0];
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  const auto [pattern, rest] = fuzz::splitAtNul(data);
  const auto [subject, replacement] = fuzz::splitAtNul(rest);

  PatternMatcher m;
  const bool ok = m.findAll(pattern, subject, flags & 1, flags & 2, flags & 4, flags & 8);
  if (!ok) {
    FUZZ_CHECK(m.matchCount() == 0);
    return 0;
  }
  FUZZ_CHECK(isValidUtf8(m.subject()));
  const int count = m.matchCount();
  FUZZ_CHECK(count >= 0);
  const int groups = m.subMatchCount();
  for (int i = 1; i <= count && i <= 64; ++i) {
    std::size_t pos = 0;
    const std::string text = m.matchText(i, &pos);
    FUZZ_CHECK(pos != std::string::npos && pos + text.size() <= m.subject().size());
    FUZZ_CHECK(m.subject().compare(pos, text.size(), text) == 0);
    for (int j = 0; j <= groups + 1; ++j) {
      std::size_t gpos = 0;
      const std::string group = m.subMatch(i, j, &gpos);
      if (!group.empty()) FUZZ_CHECK(gpos != std::string::npos && gpos + group.size() <= m.subject().size());
    }
  }
  FUZZ_CHECK(m.matchText(count + 1).empty());
  (void)m.replaceAll(replacement);
  (void)PatternMatcher::translatePattern(pattern);

  // Checked text is matched in place without another check: wherever a view into it is
  // cut, even inside a character, it must find what a mended copy of the view finds.
  if (flags & 16) {
    const Utf8Text checked(std::string(subject) + std::string(4096, 'x'));
    const std::string_view whole = checked;
    const std::string_view view = whole.substr(replacement.size() % (whole.size() - 4095));
    PatternMatcher inPlace, copied;
    const bool a = inPlace.findAllIn(pattern, view, flags & 1, flags & 2, flags & 4, flags & 8);
    const bool b = copied.findAll(pattern, std::string(view), flags & 1, flags & 2, flags & 4, flags & 8);
    FUZZ_CHECK(a == b && inPlace.matchCount() == copied.matchCount());
    FUZZ_CHECK(isValidUtf8(inPlace.subject()));
    for (int i = 1; i <= inPlace.matchCount() && i <= 64; ++i) FUZZ_CHECK(inPlace.matchText(i) == copied.matchText(i));
  }
  return 0;
}
