// What the clipboard bar recognises in a copied text, and which catalogue rows take it.
#include <gtest/gtest.h>

#include <string>

#include "core/clipboard_kinds.h"
#include "core/settings.h"

using namespace velmora;

namespace {

// The recogniser takes its host names from the settings, so the tests supply a fixed set and do
// not depend on an installed file.
Settings hosts() {
  return Settings::fromIni(
      "[hosts]\nASSETDOMAIN=alicdn.com\nMSHOPHOST=shop.m.taobao.com\ntaobao_domain=taobao.com\n"
      "tmall_domain=tmall.com\ntmall_item_host=detail.tmall.com\ntaobao_item_host=item.taobao.com\n"
      "jd_item_host=item.jd.com\n");
}

struct Case {
  const char* text;
  ClipKind kind;
};

TEST(ClipboardKinds, RecognisesAddressesAndCode) {
  const Settings s = hosts();
  // An address may lack its scheme and have blanks around it, but nothing else may precede it. The
  // item number must be digits to the end, so 12x fails. A host counts only as a whole or after a
  // dot, which rules out evil-taobao.com.
  const Case cases[] = {
      {"https://detail.tmall.com/item.htm?id=123456", ClipKind::TmallItem},
      {"  item.taobao.com/item.htm?spm=a&id=42\n", ClipKind::TaobaoItem},
      {"https://item.jd.com/100012.html", ClipKind::JdItem},
      {"https://velmora.taobao.com/", ClipKind::Shop},
      {"https://pages.tmall.com/wow/a/act/tmall/tmc/123", ClipKind::Campaign},
      {"https://www.taobao.com/webww/ww.php?ver=3&touid=abc&siteid=cntaobao", ClipKind::ChatLink},
      {"aliim:sendmsg?touid=cntaobaoabc", ClipKind::ChatLink},
      {"<img src=\"a.jpg\" usemap=\"#m\"><map name=\"m\"><AREA shape=rect coords=\"0,0,1,1\" href=\"#\"></map>",
       ClipKind::HotspotCode},
      {"<table><tr><td><img src=a.jpg></td><td><img src=b.jpg></td></tr></table>", ClipKind::SliceCode},
      {"<div style=\"height:10px\"></div>", ClipKind::Code},
      // Near misses.
      {"<areas>not a map</areas>", ClipKind::Code},
      {"https://item.taobao.com/item.htm?id=12x", ClipKind::None},
      {"https://evil-taobao.com/item.htm?id=1", ClipKind::None},
      {"https://www.example.com/webww/ww.php?touid=a", ClipKind::None},
      {"javascript:alert(1)", ClipKind::None},
      {"看看这个 https://detail.tmall.com/item.htm?id=1", ClipKind::None},
      {"1 < 2", ClipKind::None},
      {"", ClipKind::None},
      {"   \n\t ", ClipKind::None},
      {"<", ClipKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(recogniseClipboard(c.text, s), c.kind) << c.text;
}

TEST(ClipboardKinds, LongTextIsNeverAnAddress) {
  const Settings s = hosts();
  // Without the padding this would be a Tmall item address, so its length alone is what rules it
  // out.
  std::string long_ = "https://detail.tmall.com/item.htm?id=1&x=" + std::string(8000, 'a');
  EXPECT_EQ(recogniseClipboard(long_, s), ClipKind::None);
  // A megabyte of code with the map at its very end is still hotspot code.
  std::string code = std::string(1 << 20, 'x') + "<area shape=rect>";
  // The text does not begin with a tag, so the map is found by searching through it, and the
  // length limit on addresses does not apply to code.
  EXPECT_EQ(recogniseClipboard(code, s), ClipKind::HotspotCode);
}

TEST(ClipboardKinds, AcceptedKindsColumn) {
  struct Row {
    const char* accepts;
    ClipKind kind;
    bool taken;
  };
  // The broad words cover several kinds: "item" takes a JD item, and "code" takes hotspot and
  // slice code too. The narrow ones do not widen: "hotspot" refuses slices. Words are compared
  // whole, so "shops" is not "shop", and a text that was not recognised is refused even by "code".
  const Row rows[] = {
      {"shop campaign>店铺地址编辑框", ClipKind::Shop, true},
      {"shop campaign>店铺地址编辑框", ClipKind::Campaign, true},
      {"shop campaign>店铺地址编辑框", ClipKind::TmallItem, false},
      {"item", ClipKind::JdItem, true},
      {"item", ClipKind::Code, false},
      {"code", ClipKind::HotspotCode, true},
      {"code", ClipKind::SliceCode, true},
      {"hotspot", ClipKind::SliceCode, false},
      {"slices", ClipKind::SliceCode, true},
      {"taobao-item tmall-item", ClipKind::JdItem, false},
      {"", ClipKind::Shop, false},
      {"shops", ClipKind::Shop, false},
      {"code", ClipKind::None, false},
      // The field name after ">" is never read as a kind.
      {">shop", ClipKind::Shop, false},
  };
  for (const Row& r : rows) EXPECT_EQ(acceptsKind(r.accepts, r.kind), r.taken) << r.accepts;
  // The part after ">" names the form field for the text; without a ">" the name is empty.
  EXPECT_EQ(acceptField("shop>店铺地址编辑框"), "店铺地址编辑框");
  EXPECT_EQ(acceptField("shop"), "");
}

}  // namespace
