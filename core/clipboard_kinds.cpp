/*
 * Sorts a piece of text into one ClipKind and matches that kind against a catalogue row's
 * accepted-kinds column. recogniseClipboard trims the text, tries it as markup through codeKind,
 * then as an address: chat markers first, then the class that classifyAddress gives it.
 * acceptsKind compares the resulting kind's clipKindWord with the words before '>', and
 * acceptField hands back what follows that sign. No state is kept between calls. The string views
 * returned point into the caller's text or into literals, so the caller's text must outlive them.
 */
#include "core/clipboard_kinds.h"

#include <cstring>

#include "core/settings.h"
#include "core/web_address.h"

namespace velmora {
namespace {

// Longest text still taken for an address; anything longer is not a copied link.
constexpr std::size_t kMaxAddress = 4096;

// Compares plain ASCII values, so the bytes of a multi-byte UTF-8 character are not taken for
// blanks and the locale plays no part.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && isSpace(t.back())) t.remove_suffix(1);
  return t;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether `tag` ("area", lower case) opens at `at` (just after a '<'), followed by a
// blank, '>' or '/'.
bool tagAt(std::string_view text, std::size_t at, std::string_view tag) {
  // The subtraction is unsigned, so `at` must not exceed the text's size; codeKind checks that
  // first. The extra 1 is for the character after the name: a text ending in "<area" is refused
  // here, and "<areas>" fails the test on `next`.
  if (text.size() - at < tag.size() + 1) return false;
  for (std::size_t i = 0; i < tag.size(); ++i)
    if (lower(text[at + i]) != tag[i]) return false;
  const char next = text[at + tag.size()];
  return isSpace(next) || next == '>' || next == '/';
}

// Only `text` is lowered, so `needle` must already be lower case to match. An empty needle matches
// any text, which is why isChatLink tests the asset host for emptiness before asking.
bool containsCi(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return false;
  for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && lower(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

// Jumps from one '<' to the next with memchr and looks only at what follows each. An area tag
// settles the answer at once; the other kinds need the whole text, since the cell and the second
// picture may come late.
ClipKind codeKind(std::string_view text) {
  bool tag = false, area = false, cell = false;
  int images = 0;
  const char* data = text.data();
  std::size_t at = 0;
  while (at < text.size()) {
    const void* hit = std::memchr(data + at, '<', text.size() - at);
    if (!hit) break;
    at = static_cast<const char*>(hit) - data + 1;
    if (at >= text.size()) break;
    const char c = lower(text[at]);
    if (c == 'a' && tagAt(text, at, "area")) area = true;
    else if (c == 'i' && tagAt(text, at, "img")) ++images;
    else if (c == 't' && tagAt(text, at, "td")) cell = true;
    if ((c >= 'a' && c <= 'z') || c == '/' || c == '!') tag = true;
    if (area) return ClipKind::HotspotCode;
  }
  if (cell && images >= 2) return ClipKind::SliceCode;
  // A '<' before a letter is not enough without a '>' somewhere: "a<b" sets `tag` but yields None,
  // so the caller goes on to the address rules.
  return tag && text.find('>') != std::string_view::npos ? ClipKind::Code : ClipKind::None;
}

// The "aliim:" scheme is enough by itself. Other addresses need both a known platform or the asset
// host and one of the three markers, so a marker on an unrelated site does not count.
bool isChatLink(std::string_view address, const Settings& s) {
  if (address.substr(0, 6) == "aliim:") return true;
  const AddressClass c = classifyAddress(address, s);
  const bool assetHost = !s.host("ASSETDOMAIN").empty() && containsCi(address, s.host("ASSETDOMAIN"));
  if (c.platform == Platform::Unknown && !assetHost) return false;
  return containsCi(address, "touid=") || containsCi(address, "/webww/") || containsCi(address, "getcid.aw");
}

}  // namespace

ClipKind recogniseClipboard(std::string_view text, const Settings& s) {
  const std::string_view t = trimmed(text);
  if (t.empty()) return ClipKind::None;
  // Code is tried before the length limit and the blank test below, because markup may be long and
  // span several lines. Text with a '<' that is not code still gets its chance as an address.
  if (t.front() == '<' || t.find('<') != std::string_view::npos) {
    const ClipKind code = codeKind(t);
    if (code != ClipKind::None) return code;
  }
  if (t.size() > kMaxAddress) return ClipKind::None;
  for (char c : t)
    if (isSpace(c)) return ClipKind::None;
  // Comes before the general classification so that a chat address on a known platform is reported
  // as ChatLink, whatever kind classifyAddress would give it.
  if (isChatLink(t, s)) return ClipKind::ChatLink;
  const AddressClass c = classifyAddress(t, s);
  switch (c.kind) {
    case AddressKind::Item:
      // An item on a platform other than Jd or Tmall is reported as TaobaoItem.
      return c.platform == Platform::Jd ? ClipKind::JdItem
             : c.platform == Platform::Tmall ? ClipKind::TmallItem
                                             : ClipKind::TaobaoItem;
    case AddressKind::Shop: return ClipKind::Shop;
    case AddressKind::Campaign: return ClipKind::Campaign;
    case AddressKind::Other: break;
  }
  return ClipKind::None;
}

// acceptsKind compares these words exactly with those in the catalogue rows, so changing one here
// stops the rows that use it from matching. None has the empty word.
std::string_view clipKindWord(ClipKind kind) {
  switch (kind) {
    case ClipKind::TaobaoItem: return "taobao-item";
    case ClipKind::TmallItem: return "tmall-item";
    case ClipKind::JdItem: return "jd-item";
    case ClipKind::Shop: return "shop";
    case ClipKind::Campaign: return "campaign";
    case ClipKind::ChatLink: return "chat";
    case ClipKind::HotspotCode: return "hotspot";
    case ClipKind::SliceCode: return "slices";
    case ClipKind::Code: return "code";
    case ClipKind::None: break;
  }
  return {};
}

std::string_view clipKindLabel(ClipKind kind) {
  switch (kind) {
    case ClipKind::TaobaoItem: return "淘宝宝贝链接";
    case ClipKind::TmallItem: return "天猫宝贝链接";
    case ClipKind::JdItem: return "京东商品链接";
    case ClipKind::Shop: return "店铺链接";
    case ClipKind::Campaign: return "活动页链接";
    case ClipKind::ChatLink: return "旺旺聊天链接";
    case ClipKind::HotspotCode: return "热点代码";
    case ClipKind::SliceCode: return "切片代码";
    case ClipKind::Code: return "装修代码";
    case ClipKind::None: break;
  }
  return {};
}

bool acceptsKind(std::string_view accepts, ClipKind kind) {
  if (kind == ClipKind::None) return false;
  // Without a '>' find gives npos and substr keeps the whole column. For "item code>box" the words
  // are "item" and "code": TmallItem matches the first through `item`, SliceCode the second
  // through `code`, and Shop matches neither.
  const std::string_view words = accepts.substr(0, accepts.find('>'));
  const std::string_view own = clipKindWord(kind);
  const bool item = kind == ClipKind::TaobaoItem || kind == ClipKind::TmallItem || kind == ClipKind::JdItem;
  const bool code = kind == ClipKind::HotspotCode || kind == ClipKind::SliceCode || kind == ClipKind::Code;
  std::size_t at = 0;
  while (at < words.size()) {
    std::size_t end = words.find(' ', at);
    if (end == std::string_view::npos) end = words.size();
    const std::string_view w = words.substr(at, end - at);
    // Two blanks in a row give an empty word, which is skipped.
    if (!w.empty() && (w == own || (item && w == "item") || (code && w == "code"))) return true;
    at = end + 1;
  }
  return false;
}

// Cuts at the first '>', so a later one stays part of the field name. A column without the sign
// gives an empty view.
std::string_view acceptField(std::string_view accepts) {
  const std::size_t gt = accepts.find('>');
  return gt == std::string_view::npos ? std::string_view() : accepts.substr(gt + 1);
}

}  // namespace velmora
