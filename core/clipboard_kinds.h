#pragma once
// What a copied text is, so the main window can offer the tools that take it: a platform
// address (judged by classifyAddress), a chat link, or decoration code. Pure text work:
// nothing is fetched.
#include <string>
#include <string_view>

namespace velmora {

struct Settings;

enum class ClipKind {
  None,
  TaobaoItem,
  TmallItem,
  JdItem,
  Shop,
  Campaign,
  ChatLink,
  HotspotCode,  // code with an image map (<area ...>)
  SliceCode,    // a table of cut pictures
  Code,         // other decoration code
};

// The kind of a clipboard text. Addresses must be the whole (trimmed) text on one line;
// code is recognised by its tags. Linear in the text's length.
ClipKind recogniseClipboard(std::string_view text, const Settings& s);

// The word a catalogue row's accepted-kinds column uses for a kind ("tmall-item", ...),
// and what the clipboard bar calls it ("天猫宝贝链接").
std::string_view clipKindWord(ClipKind kind);
std::string_view clipKindLabel(ClipKind kind);

// An accepted-kinds column: blank-separated words, optionally followed by ">" and the
// objectName of the field the text goes into ("shop campaign>店铺地址编辑框").
// "item" takes any platform's item; "code" takes any kind of code.
bool acceptsKind(std::string_view accepts, ClipKind kind);
std::string_view acceptField(std::string_view accepts);

}  // namespace velmora
