#include "core/html_tags.h"

#include <algorithm>

#include "core/text_util.h"

namespace velmora {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

const HtmlAttribute* HtmlTag::attribute(std::string_view lowerName) const {
  for (const HtmlAttribute& a : attributes)
    if (a.name == lowerName) return &a;
  return nullptr;
}

std::vector<HtmlTag> scanHtmlTags(std::string_view html) {
  std::vector<HtmlTag> tags;
  const std::size_t n = html.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t lt = html.find('<', i);
    if (lt == std::string_view::npos) break;
    if (html.substr(lt, 4) == "<!--") {
      const std::size_t close = html.find("-->", lt + 4);
      i = close == std::string_view::npos ? n : close + 3;
      continue;
    }
    if (lt + 1 < n && (html[lt + 1] == '!' || html[lt + 1] == '?')) {
      const std::size_t gt = html.find('>', lt);
      i = gt == std::string_view::npos ? n : gt + 1;
      continue;
    }
    HtmlTag tag;
    tag.begin = lt;
    tag.closing = lt + 1 < n && html[lt + 1] == '/';
    std::size_t p = lt + 1 + (tag.closing ? 1 : 0);
    if (p >= n || !isLetter(html[p])) {  // "a < b", "<3": text
      i = lt + 1;
      continue;
    }
    tag.nameBegin = p;
    while (p < n && !isSpace(html[p]) && html[p] != '>' && html[p] != '/') ++p;
    tag.nameEnd = p;
    tag.name = toLowerAscii(html.substr(tag.nameBegin, p - tag.nameBegin));
    tag.end = n;
    while (p < n) {
      while (p < n && (isSpace(html[p]) || html[p] == '/')) ++p;
      if (p >= n) break;
      if (html[p] == '>') {
        tag.end = p + 1;
        break;
      }
      HtmlAttribute a;
      a.nameBegin = p;
      while (p < n && !isSpace(html[p]) && html[p] != '>' && html[p] != '=' && html[p] != '/') ++p;
      if (p == a.nameBegin) {  // a stray "=" or quote: skip it
        ++p;
        continue;
      }
      a.name = toLowerAscii(html.substr(a.nameBegin, p - a.nameBegin));
      std::size_t q = p;
      while (q < n && isSpace(html[q])) ++q;
      if (q < n && html[q] == '=') {
        p = q + 1;
        while (p < n && isSpace(html[p])) ++p;
        a.hasValue = true;
        if (p < n && (html[p] == '"' || html[p] == '\'')) {
          a.quote = html[p];
          a.valueBegin = p + 1;
          const std::size_t close = html.find(a.quote, p + 1);
          a.valueEnd = close == std::string_view::npos ? n : close;
          p = close == std::string_view::npos ? n : close + 1;
        } else {
          a.valueBegin = p;
          while (p < n && !isSpace(html[p]) && html[p] != '>') ++p;
          a.valueEnd = p;
        }
        a.value = std::string(html.substr(a.valueBegin, a.valueEnd - a.valueBegin));
      }
      tag.attributes.push_back(std::move(a));
    }
    i = tag.end;
    const bool raw = !tag.closing && (tag.name == "script" || tag.name == "style");
    const std::string name = tag.name;
    tags.push_back(std::move(tag));
    if (raw) {
      // Their content is code, not markup: resume at the element's closing tag.
      const std::size_t close = findNoCase(html, "</" + name, i);
      i = close == std::string_view::npos ? n : close;
    }
  }
  return tags;
}

std::string applyEdits(std::string_view text, std::vector<TextEdit> edits) {
  // By start, then end: an insertion at an offset goes before the replacement that starts
  // there, and edits with one range keep the order they were given in. Sorting by start
  // alone let the two swap, and the copy then ran backwards over the text.
  std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
    return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
  });
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (const TextEdit& e : edits) {
    // Overlapping edits are a caller's mistake; the copy still never repeats a byte.
    const std::size_t begin = std::clamp(e.begin, pos, text.size());
    out.append(text.substr(pos, begin - pos));
    out.append(e.text);
    pos = std::clamp(e.end, begin, text.size());
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace velmora
