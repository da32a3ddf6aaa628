#pragma once
// A small, forgiving scanner for the tags of pasted HTML. Tools that rewrite a few
// attributes or tag names (map names, p tags, slice links) change exactly the byte
// ranges it reports, so everything else in the user's code stays as it was.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct HtmlAttribute {
  std::string name;   // lower-cased
  std::string value;  // as written, without its quotes; empty for a bare attribute
  std::size_t nameBegin = 0;
  std::size_t valueBegin = 0, valueEnd = 0;  // the value's bytes, inside any quotes
  char quote = 0;                            // '"', '\'' or 0 when unquoted or bare
  bool hasValue = false;
};

struct HtmlTag {
  std::string name;  // lower-cased
  bool closing = false;
  std::size_t begin = 0, end = 0;  // "<" up to and including ">" (end is one past)
  std::size_t nameBegin = 0, nameEnd = 0;
  std::vector<HtmlAttribute> attributes;

  // The first attribute of that (lower-case) name, or nullptr.
  const HtmlAttribute* attribute(std::string_view lowerName) const;
};

// Every tag in text order. Comments, doctypes and processing instructions are skipped,
// and so is the content of script and style elements; a "<" that starts no tag is text.
// A tag cut off by the end of the text ends there.
std::vector<HtmlTag> scanHtmlTags(std::string_view html);

// A byte range replaced by new text (begin == end inserts); edits must not overlap.
struct TextEdit {
  std::size_t begin = 0, end = 0;
  std::string text;
};
// Applies the edits (given in any order) to the text. Edits at one offset apply in a
// fixed order: insertions there first, in the order given, then the edit that replaces
// bytes from there. Every byte outside the edited ranges is kept once, in order.
std::string applyEdits(std::string_view text, std::vector<TextEdit> edits);

}  // namespace velmora
