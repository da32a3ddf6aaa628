// The tag scanner and the repair tools that edit tags, on any pasted code: every byte
// outside the tags comes back once and in order, tags the tool does not edit come back
// as they were, and the edits of applyEdits keep everything around them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/html_tags.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/image/code_repair.h"

using namespace velmora;

namespace {

// The bytes outside every scanned tag, in order.
std::string outsideTags(std::string_view code, const std::vector<HtmlTag>& tags) {
  std::string out;
  std::size_t pos = 0;
  for (const HtmlTag& t : tags) {
    FUZZ_CHECK(t.begin >= pos && t.begin < t.end && t.end <= code.size());
    out.append(code.substr(pos, t.begin - pos));
    pos = t.end;
  }
  out.append(code.substr(pos));
  return out;
}

bool isImg(const HtmlTag& t) { return !t.closing && t.name == "img"; }
bool isParagraph(const HtmlTag& t) { return t.name == "p" || t.name == "div"; }
bool isMapOrUser(const HtmlTag& t) { return !t.closing && (t.name == "map" || t.attribute("usemap")); }

const std::string kLinkOpen = "<a target=\"_blank\" href=\"#\">";

// The tags of the output a tool leaves alone or adds, expected from one input tag.
using Expect = void (*)(std::string_view code, const HtmlTag& tag, std::vector<std::string>& out);

void sliceLinkExpect(std::string_view code, const HtmlTag& t, std::vector<std::string>& out) {
  if (!isImg(t)) {
    out.emplace_back(code.substr(t.begin, t.end - t.begin));
    return;
  }
  out.push_back(kLinkOpen);
  // A picture cut off by the end of the code (even by a ">" inside an open quote) keeps
  // the link's end inside itself: text added after it would still be part of the tag.
  bool closed = t.end < code.size();
  if (!closed) {
    const std::vector<HtmlTag> longer = scanHtmlTags(std::string(code) + "x");
    closed = !longer.empty() && longer.back().begin == t.begin && longer.back().end == t.end;
  }
  if (closed) out.push_back("</a>");
}

// The tool's output against its input: the text outside the tags identical, once and in
// order; the tags outside `edited` as expected, in order.
void sameOutside(std::string_view in, std::string_view out, bool (*edited)(const HtmlTag&), Expect expect) {
  const std::vector<HtmlTag> before = scanHtmlTags(in), after = scanHtmlTags(out);
  FUZZ_CHECK(outsideTags(in, before) == outsideTags(out, after));
  std::vector<std::string> want, got;
  for (const HtmlTag& t : before) {
    if (expect) expect(in, t, want);
    else if (!edited(t)) want.emplace_back(in.substr(t.begin, t.end - t.begin));
  }
  for (const HtmlTag& t : after)
    if (!edited(t)) got.emplace_back(out.substr(t.begin, t.end - t.begin));
  FUZZ_CHECK(want == got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  const std::string_view code(reinterpret_cast<const char*>(bytes), size);
  const std::vector<HtmlTag> tags = scanHtmlTags(code);
  (void)outsideTags(code, tags);

  // Edits at tag edges in a scrambled order: each byte outside the edited ranges once.
  std::vector<TextEdit> edits;
  std::size_t kept = code.size(), added = 0;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const HtmlTag& t = tags[i];
    edits.push_back({t.end, t.end, "]"});
    edits.push_back({t.begin, t.nameEnd, "[" + std::to_string(i)});
    kept -= t.nameEnd - t.begin;
    added += 2 + std::to_string(i).size();
  }
  for (std::size_t i = 0; i + 1 < edits.size(); i += 3) std::swap(edits[i], edits[edits.size() - 1 - i]);
  const std::string edited = applyEdits(code, edits);
  FUZZ_CHECK(edited.size() == kept + added);

  // Every tool on one pasted text: only the tags it edits change.
  const std::string linked = linkSlices(code);
  sameOutside(code, linked, isImg, sliceLinkExpect);
  sameOutside(code, paragraphsToDivs(code), isParagraph, nullptr);
  int n = 0;
  const std::string renamed = renameMaps(code, [&n] { return "m" + std::to_string(++n); });
  sameOutside(code, renamed, isMapOrUser, nullptr);
  FUZZ_CHECK(scanHtmlTags(renamed).size() == tags.size());
  return 0;
}
