// The small widget generators: search box, cart, share, Wangwang, brand follow, message
// board, back to top and the coupon-link conversion, on their form-held templates.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "core/template_source.h"
#include "tools/widgets/back_to_top.h"
#include "tools/widgets/brand_follow.h"
#include "tools/widgets/cart_button.h"
#include "tools/widgets/message_board.h"
#include "tools/widgets/mobile_coupon_link.h"
#include "tools/widgets/search_box.h"
#include "tools/widgets/share_button.h"
#include "tools/widgets/wangwang_code.h"

using namespace velmora;

namespace {

// Form-held templates need no protected file.
class NoFiles : public TemplateSource {
 public:
  // Each lookup misses, so a generator that needed a stored file would find nothing here. A
  // delivered result in these tests was therefore built without one.
  bool exists(std::string_view) const override { return false; }
  std::optional<std::string> load(std::string_view) const override { return std::nullopt; }
};

// Hosts unlike the shipped ones, so a host compiled in by mistake shows.
const char* const kHosts =
    "[hosts]\n"
    "taobao_domain=tb.example\n"
    "tmall_domain=tm.example\n"
    "tmall_item_host=detail.tm.example\n"
    "taobao_www_host=www.tb.example\n"
    "online_status_host=status.example\n"
    "tmall_brand_host=brand.tm.example\n"
    "COUPONHOST=coupon.tb.example\n"
    "H5HOST=h5.m.tb.example\n";

// The settings are shared by the whole process, so each test here runs between a swap and a
// restore. Tests that depend on a host name must use this fixture; the button width test does not,
// because it only does arithmetic on text.
class SmallWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keep the old settings before replacing them. In the other order the test hosts would be
    // saved, and TearDown would leave them in place for later tests.
    previous_ = settings();
    setSettings(Settings::fromIni(kHosts));
  }
  // GoogleTest runs this even after a failed ASSERT in the test body, so one failing test does not
  // pass its hosts on to the next.
  void TearDown() override { setSettings(previous_); }
  NoFiles store_;
  Settings previous_;
};

// A complete set of inputs that passes the checks when the shop address does. Tests start from it
// and spoil or change single fields, so a refusal can be put down to that field. The button width
// agrees with the others: 750 - 600 = 150.
SearchBoxInputs searchInputs(std::string shop) {
  SearchBoxInputs in;
  in.width = "750";
  in.height = "40";
  in.shopAddress = std::move(shop);
  in.image = "https://img.example/bar.png";
  in.inputWidth = "600";
  in.keyword = "连衣裙";
  in.inputHeight = "40";
  in.font = "宋体";
  in.colour = "#333333";
  in.size = "13";
  in.indent = "5";
  in.buttonWidth = "150";
  return in;
}

// Checks kind, control and message only. Title, icon and the request to clear the field differ
// between refusals, so tests that care about those check them separately.
void expectInvalid(const Outcome& o, const std::string& control, const std::string& message) {
  EXPECT_EQ(o.kind, Outcome::Kind::Invalid) << message;
  EXPECT_EQ(o.control, control) << message;
  EXPECT_EQ(o.message, message);
}

}  // namespace

// The result is text, or no value when either field is empty. Text that is not a number is treated
// differently from an empty field: it counts as 0, so 0 - 600 gives "-600". A negative result is
// passed on and not raised to zero.
TEST(SearchButtonWidth, NeedsBothWidthsAndTruncatesEach) {
  struct Case {
    std::string width, input;
    std::optional<std::string> expected;
  } cases[] = {
      {"750", "600", "150"},
      {"750.9", "600.9", "150"},     // each truncated before subtracting
      {"７５０", "600", "150"},      // full-width digits
      {"600", "750", "-150"},
      {"宽", "600", "-600"},         // a field that is not a number counts as 0
      {"750", "", std::nullopt},
      {"", "600", std::nullopt},     // after a reset: no "-600"
  };
  // The whole optional is compared, so a missing value and an empty string would not count as
  // equal.
  for (const Case& c : cases) EXPECT_EQ(searchButtonWidth(c.width, c.input), c.expected) << c.width << "/" << c.input;
}

// The first case empties the whole form and expects the complaint about the overall width, which
// shows that this check comes first. Each later case spoils one field of a valid form and expects
// that field's control to be named.
TEST_F(SmallWidgets, SearchBoxChecksInOrderBeforeAnyFetch) {
  struct Case {
    // Lambdas that capture nothing convert to plain function pointers, so the table can hold the
    // change to make beside the expected answer.
    void (*clear)(SearchBoxInputs&);
    const char* control;
    const char* message;
  } cases[] = {
      {[](SearchBoxInputs& in) { in = SearchBoxInputs{}; }, "搜索框整体宽度编辑框", "请输入整体宽度"},
      {[](SearchBoxInputs& in) { in.height.clear(); }, "搜索框整体高度编辑框", "请输入整体高度"},
      {[](SearchBoxInputs& in) { in.shopAddress.clear(); }, "搜索店铺地址编辑框", "请输入店铺地址"},
      {[](SearchBoxInputs& in) { in.image.clear(); }, "搜索框图片编辑框", "请输入搜索框图片"},
      {[](SearchBoxInputs& in) { in.inputWidth.clear(); }, "输入框宽度编辑框", "请输入输入框宽度"},
      {[](SearchBoxInputs& in) { in.keyword.clear(); }, "预设关键词编辑框", "请输入预设关键词"},
      {[](SearchBoxInputs& in) { in.inputHeight.clear(); }, "输入框高度编辑框", "请输入输入框高度"},
      {[](SearchBoxInputs& in) { in.shopAddress = "https://shop.jd.com/x"; }, "搜索店铺地址编辑框",
       "请输入有效的天猫或淘宝店铺地址"},
  };
  // Build fresh inputs for each case, or the field emptied by one case would still be empty in the
  // next.
  for (const Case& c : cases) {
    SearchBoxInputs in = searchInputs("http://shop1.tb.example/");
    c.clear(in);
    auto bad = checkSearchBox(in);
    // Stop here when no problem was reported, because the next line dereferences the optional.
    ASSERT_TRUE(bad) << c.message;
    expectInvalid(*bad, c.control, c.message);
  }
  // Colour, size, indent and the button fields are not checked.
  SearchBoxInputs in = searchInputs("http://shop1.tb.example/");
  in.colour = in.size = in.indent = in.buttonWidth = "";
  EXPECT_FALSE(checkSearchBox(in));
}

// For a Taobao shop the form does not post to the typed address. The host is put together from the
// shop id and the configured domain, here shop123456.tb.example, and the same id fills the hidden
// shopId field.
TEST_F(SmallWidgets, SearchBoxForATaobaoShopTakesItsIdInBothPlaces) {
  const Outcome o = generateSearchBox(searchInputs("https://velmora.tb.example/"), "123456", store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "店铺搜索代码生成并复制成功！");
  // Comparing the whole text also fixes the CRLF line ends, the blanks and the closing line break,
  // which searches for single pieces would miss.
  EXPECT_EQ(o.text,
            "<div style=\"width:750px;height:40px;float:left; background:url(https://img.example/bar.png)\">\r\n"
            "  <form method=\"post\" name=\"SearchForm\" action=\"https://shop123456.tb.example/search.htm?v=1\" "
            "target=\"_blank\">\r\n"
            "    <input type=\"hidden\" name=\"userId\">\r\n"
            "    <input value=\"123456\" type=\"hidden\" name=\"shopId\">\r\n"
            "    <input type=\"hidden\" name=\"view_type\">\r\n"
            "    <input type=\"hidden\" name=\"order_type\">\r\n"
            "    <input value=\"y\" type=\"hidden\" name=\"search\">\r\n"
            "    <input style=\"width:600px;height:40px;background:none;text-indent:5px;line-height:40px; "
            "font-family:宋体;font-size:13px;color:#333333;border:0;outline:none;float:left;\" value=\"连衣裙\" "
            "name=\"keyword\">\r\n"
            "    <!--输入框-->\r\n"
            "    <input style=\"width:150px;height:40px;float:left;margin-left:0px;background:none;border:0;"
            "outline:none;cursor:pointer;\" type=\"submit\" value=\"\">\r\n"
            "    &nbsp;\r\n"
            "  </form>\r\n"
            "  <!--搜索按钮--> \r\n"
            "</div>\r\n");
}

// The Taobao form address is built from the shop id, so an empty id leaves nothing usable to
// deliver. The kind is Failed and not Invalid, since the typed fields were fine, and the text
// stays empty.
TEST_F(SmallWidgets, SearchBoxWithoutAShopIdIsNotASuccess) {
  const Outcome o = generateSearchBox(searchInputs("https://velmora.tb.example/"), "", store_);
  EXPECT_EQ(o.kind, Outcome::Kind::Failed);
  EXPECT_EQ(o.message, "获取失败！请重新试试！");
  EXPECT_EQ(o.title, "提示！");
  EXPECT_EQ(o.icon, Icon::Information);
  EXPECT_TRUE(o.text.empty());
}

// A Tmall shop's address is used as typed with /search.htm?v=1 added, so the id is not needed for
// the form's target. A typed closing slash is kept, which gives two slashes in the first case. An
// empty id is still delivered, as an empty shopId value.
TEST_F(SmallWidgets, SearchBoxForATmallShopPostsToItsOwnAddress) {
  struct Case {
    const char* shop;
    const char* id;
    const char* action;
    const char* shopIdField;
  } cases[] = {
      {"https://velmora.tm.example/", "654321", "action=\"https://velmora.tm.example//search.htm?v=1\"",
       "<input value=\"654321\" type=\"hidden\" name=\"shopId\">"},
      {"https://velmora.tm.example", "", "action=\"https://velmora.tm.example/search.htm?v=1\"",
       "<input value=\"\" type=\"hidden\" name=\"shopId\">"},
  };
  for (const Case& c : cases) {
    const Outcome o = generateSearchBox(searchInputs(c.shop), c.id, store_);
    ASSERT_TRUE(o.delivered()) << c.shop;
    EXPECT_NE(o.text.find(c.action), std::string::npos) << o.text;
    EXPECT_NE(o.text.find(c.shopIdField), std::string::npos) << o.text;
    // The template's word for the id has to disappear even when the id is empty; filling with
    // nothing still counts as filling.
    EXPECT_EQ(o.text.find("店铺ID"), std::string::npos);
    // The Taobao domain would show up here if the address had been built from the shop id, as it
    // is for Taobao shops.
    EXPECT_EQ(o.text.find("tb.example"), std::string::npos);
  }
}

// The keyword and the colour are made of words for form fields, such as 颜色 and 高度. If filling a
// later field searched text that was already filled in, it would replace parts of what the user
// typed.
TEST_F(SmallWidgets, SearchBoxFontsAndTypedWordsStayAsChosen) {
  SearchBoxInputs in = searchInputs("http://shop1.tb.example/");
  in.font = "微软雅黑";
  in.keyword = "大小码 多颜色 高度";
  in.colour = "颜色";
  Outcome o = generateSearchBox(in, "1", store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_NE(o.text.find("font-family:微软雅黑;"), std::string::npos);
  EXPECT_NE(o.text.find("value=\"大小码 多颜色 高度\""), std::string::npos);
  EXPECT_NE(o.text.find("color:颜色;"), std::string::npos);

  in.font.clear();  // no item chosen: the word stays
  // An empty font is not filled in as empty text: the output reads font-family:字体; and not
  // font-family:;. That differs from an empty Tmall shop id, which does replace its word.
  o = generateSearchBox(in, "1", store_);
  EXPECT_NE(o.text.find("font-family:字体;"), std::string::npos);
}

// What the shop shows is exactly what was typed: a quote, an apostrophe, an angle bracket
// or an ampersand cannot end the attribute or the config string around it.
TEST_F(SmallWidgets, TypedTextCannotBreakTheMarkup) {
  // The keyword lands in a double-quoted HTML attribute, so one layer of escaping is enough: the
  // quote becomes &quot;, the brackets &lt; and &gt;, and the ampersand &amp;.
  SearchBoxInputs in = searchInputs("http://shop1.tb.example/");
  in.keyword = "夏装 \"新款\" <b>&";
  Outcome o = generateSearchBox(in, "1", store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_NE(o.text.find("value=\"夏装 &quot;新款&quot; &lt;b&gt;&amp;\" name=\"keyword\""), std::string::npos) << o.text;

  // Address and text land in a single-quoted string inside a double-quoted attribute, so they need
  // two layers: string escapes first, HTML escapes second. The reverse order would not work,
  // because the browser undoes the HTML layer before the string is read.
  o = generateShareButton({"80", "30", "https://img.example/s.png", "https://shop.example/?a=1&b='2'",
                           "说 \"好\" 的 'x' \\ <i>\n二行"},
                          store_);
  ASSERT_TRUE(o.delivered());
  // An apostrophe first becomes \' and then \&#39;. With the HTML escape alone it would turn back
  // into a bare apostrophe when the attribute is decoded, and end the string after b=.
  EXPECT_NE(o.text.find("'key':'https://shop.example/?a=1&amp;b=\\&#39;2\\&#39;'"), std::string::npos) << o.text;
  // Traced by character: a quote becomes \" and then \&quot;, a backslash is doubled, a line break
  // becomes \n, and < becomes \x3c, so the HTML layer no longer meets it. The > is changed by the
  // HTML layer alone.
  EXPECT_NE(o.text.find("'comment':'说 \\&quot;好\\&quot; 的 \\&#39;x\\&#39; \\\\ \\x3ci&gt;\\n二行'"), std::string::npos)
      << o.text;
  // The attribute still ends where the template ends it.
  EXPECT_NE(o.text.find("'client_id':68}\" style=\"width:80px;"), std::string::npos);
}

// Two generations run in a row with different inputs. If the first had filled a shared copy of the
// template, its words would be gone and the second result would still show the first values.
TEST_F(SmallWidgets, EachGenerationStartsFromTheUnfilledTemplate) {
  SearchBoxInputs first = searchInputs("http://shop1.tb.example/");
  SearchBoxInputs second = searchInputs("http://shop1.tb.example/");
  second.width = "990";
  second.keyword = "外套";
  const Outcome a = generateSearchBox(first, "111", store_);
  const Outcome b = generateSearchBox(second, "222", store_);
  EXPECT_NE(a.text.find("width:750px"), std::string::npos);
  EXPECT_NE(b.text.find("width:990px"), std::string::npos);
  EXPECT_NE(b.text.find("value=\"外套\""), std::string::npos);
  EXPECT_NE(b.text.find("shop222."), std::string::npos);
  // None of the second set of inputs contains 111, so finding it could only mean that the first
  // shop id was carried over.
  EXPECT_EQ(b.text.find("111"), std::string::npos);

  const Outcome c1 = generateShareButton({"1", "2", "p1", "a1", "t1"}, store_);
  const Outcome c2 = generateShareButton({"3", "4", "p2", "a2", "t2"}, store_);
  EXPECT_NE(c2.text.find("width:3px;height:4px;background:url(p2)"), std::string::npos);
  EXPECT_EQ(c2.text.find("p1"), std::string::npos);
  EXPECT_NE(c1.text, c2.text);
}

// Each call leaves out one of the two fields, and the refusal names the control of the missing
// one. The delivered text ends at the closing tag, with no line break after it.
TEST_F(SmallWidgets, CartButtonSingle) {
  expectInvalid(generateCartButton({"", "x"}, store_), "购物车宝贝编辑框1", "请输入宝贝链接");
  expectInvalid(generateCartButton({"x", ""}, store_), "购物车图片编辑框2", "请输购物车图片");
  const Outcome o = generateCartButton({"https://item.example/?id=1", "https://img.example/cart.png"}, store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "生成购物车代码并复制成功");
  EXPECT_EQ(o.text,
            "<a class=\"J_CartPluginTrigger\" href=\"https://item.example/?id=1\" target=\"_blank\">\r\n"
            "  <img src=\"https://img.example/cart.png\" />\r\n"
            "</a>");
}

// A tag is changed only where <a is followed by a blank, a tab, a line break or >. That keeps
// <area>, <abbr>, <audio> and <article> whole, and also a bare <a at the very end of the input,
// where no character follows.
TEST_F(SmallWidgets, CartBatchTurnsOnlyAnchorTagsIntoTriggers) {
  // This replaces just the two characters <a, and the character after them stays. As the prefix
  // ends in a blank of its own, <a href gives two blanks, and <a> gives a blank before the
  // bracket.
  const std::string t = "<a class=\"J_CartPluginTrigger\" ";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"<a href=\"x\">i</a>", t + " href=\"x\">i</a>"},  // two blanks before href
      {"<a>i</a>", t + ">i</a>"},
      {"<a\r\nhref=\"x\">", t + "\r\nhref=\"x\">"},
      {"<a\thref=\"x\">", t + "\thref=\"x\">"},
      {"<A HREF=\"x\">i</A>", "<A HREF=\"x\">i</A>"},  // capitals are left alone
      {"<img usemap=\"#m\"><map name=\"m\"><area shape=\"rect\" href=\"x\"></map>",
       "<img usemap=\"#m\"><map name=\"m\"><area shape=\"rect\" href=\"x\"></map>"},
      {"<abbr>a</abbr><audio src=\"s\"></audio><article></article>", "<abbr>a</abbr><audio src=\"s\"></audio><article></article>"},
      {"<p>ends with <a", "<p>ends with <a"},
      {"<a href=1><a href=2>", t + " href=1>" + t + " href=2>"},
  };
  // Input without a matching tag comes back unchanged and is still reported as a success; only
  // empty input is refused.
  for (const Case& c : cases) {
    const Outcome o = generateCartBatch(c.in, store_);
    ASSERT_TRUE(o.delivered()) << c.in;
    EXPECT_EQ(o.text, c.out);
    EXPECT_EQ(o.message, "批量添加购物车成功并复制！");
  }
  expectInvalid(generateCartBatch("", store_), "批量添加购物车编辑框1", "请输入添加购物车的内容");
}

// Each case leaves out one of the five fields in form order: width, height, picture, address,
// text. With the others filled, the refusal must name exactly that control.
TEST_F(SmallWidgets, ShareButton) {
  struct Case {
    ShareButtonInputs in;
    const char* control;
    const char* message;
  } cases[] = {
      {{"", "1", "p", "a", "t"}, "分享按钮宽度编辑框", "请输入按钮宽度"},
      {{"1", "", "p", "a", "t"}, "分享按钮高度编辑框", "请输入按钮高度"},
      {{"1", "1", "", "a", "t"}, "分享按钮图片编辑框", "请输入分享按钮图片"},
      {{"1", "1", "p", "", "t"}, "分享地址编辑框", "请输入分享地址"},
      {{"1", "1", "p", "a", ""}, "分享文案编辑框", "请输入分享文案"},
  };
  for (const Case& c : cases) expectInvalid(generateShareButton(c.in, store_), c.control, c.message);

  // The expected text below spells out the default sentence, so changing kDefaultShareText means
  // changing it there too. The title Velmora is part of the template and does not come from the
  // inputs.
  const Outcome o = generateShareButton({"80", "30", "https://img.example/s.png", "https://shop.example/", kDefaultShareText}, store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "生成并复制成功！");
  EXPECT_EQ(o.text,
            "<div class=\"sns-widget sns-sharebtn sns-sharebtn-default sns-widget-ui\" "
            "data-sharebtn=\"{'title':'Velmora','key':'https://shop.example/','comment':'很喜欢这个宝贝，超赞的！',"
            "'type':'webpage','skinType':1,'client_id':68}\" style=\"width:80px;height:30px;"
            "background:url(https://img.example/s.png) center center no-repeat;\">\r\n\t&nbsp;\r\n</div>");
}

// Plain letters are encoded as well: "ab" becomes %61%62, where ordinary URL encoding would leave
// it alone. Account names are encoded from their UTF-8 bytes, which matches charset=utf-8 in the
// address.
TEST_F(SmallWidgets, WangwangAccountIsPercentEncodedByteByByte) {
  expectInvalid(generateWangwangCode({"", false}, store_), "阿里旺旺账号编辑框1", "请输入阿里旺旺账号");
  expectInvalid(generateWangwangLink({"", false}, store_), "阿里旺旺账号编辑框1", "请输入阿里旺旺账号");

  Outcome o = generateWangwangLink({"ab", false}, store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "提取旺旺链接成功！");
  EXPECT_EQ(o.text, "https://www.tb.example/webww/ww.php?ver=3&touid=%61%62&siteid=cntaobao&status=1&charset=utf-8");

  o = generateWangwangCode({"旺旺:美工", false}, store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "生成旺旺代码并复制成功！");
  // Four Chinese characters of three bytes each and one colon make 13 groups; 旺 is E6 97 BA and
  // the colon is 3A. The code needs this same text twice, once in the link and once in the picture
  // address.
  const std::string account = "%E6%97%BA%E6%97%BA%3A%E7%BE%8E%E5%B7%A5";  // three groups per character
  EXPECT_EQ(o.text, "<a target=\"_blank\" href=\"https://www.tb.example/webww/ww.php?ver=3&touid=" + account +
                        "&siteid=cntaobao&status=1&charset=utf-8\">\r\n<img border=\"0\" "
                        "src=\"https://status.example/realonline.aw?v=2&uid=" + account +
                        "&site=cntaobao&s=1&charset=utf-8\" alt=\"点击这里给我发消息\" /></a>");

  // The flag switches two numbers together, status in the link and s in the picture address. Both
  // must change from 1 to 2.
  const Outcome two = generateWangwangCode({"旺旺:美工", true}, store_);
  EXPECT_NE(two.text.find("&status=2&"), std::string::npos);
  EXPECT_NE(two.text.find("&s=2&"), std::string::npos);
  // Both parameters stand right before charset, so this one search finds a leftover 1 in either
  // place.
  EXPECT_EQ(two.text.find("=1&charset"), std::string::npos);
}

// The check and the generator are separate calls, and the brand id is handed to the second one.
// The link must be an item page on the configured Tmall item host, so a shop's own address is
// refused although it is in the Tmall domain.
TEST_F(SmallWidgets, BrandFollow) {
  expectInvalid(*checkBrandFollow({"", "p"}), "关注天猫店铺链接1", "请输入天猫店铺");
  const auto wrong = checkBrandFollow({"https://velmora.tm.example/", "p"});  // a shop, not an item
  ASSERT_TRUE(wrong);
  expectInvalid(*wrong, "关注天猫店铺链接1", "请输入正确天猫宝贝链接");
  EXPECT_EQ(wrong->title, "警告！");
  EXPECT_EQ(wrong->icon, Icon::Critical);
  EXPECT_TRUE(wrong->clearControl);

  const BrandFollowInputs in{"https://detail.tm.example/item.htm?id=1", "https://img.example/follow.png"};
  // An empty brand id is reported as Invalid on the link field, which is also to be cleared. The
  // search box and the message board report a missing id as Failed instead.
  const Outcome none = generateBrandFollow(in, "", store_);
  expectInvalid(none, "关注天猫店铺链接1", "获取失败！请重新试试！");
  EXPECT_EQ(none.title, "提示！");
  EXPECT_TRUE(none.clearControl);

  const Outcome o = generateBrandFollow(in, "30111", store_);
  ASSERT_TRUE(o.delivered());
  // Here the title carries the news of success and the message carries the paste hint, while the
  // other widgets put their success text in the message.
  EXPECT_EQ(o.title, "生成天猫关注并复制成功！");
  EXPECT_EQ(o.message, "快CTRL+V粘贴到店铺吧！");
  EXPECT_EQ(o.text, "<a target=\"_blank\" href=\"https://brand.tm.example/brandInfo.htm?spm=J&brandId=30111\">"
                    "<img src=\"https://img.example/follow.png\" /></a>");
  // The picture is not checked.
  EXPECT_TRUE(generateBrandFollow({in.link, ""}, "30111", store_).delivered());
}

// There are two kinds of refusal. A missing field gives a plain message and keeps what was typed;
// a wrong address gives a warning title and asks for the field to be cleared. The last case is in
// the Taobao domain but is an item page, so a matching domain alone is not enough.
TEST_F(SmallWidgets, MessageBoardChecks) {
  struct Case {
    MessageBoardInputs in;
    const char* message;
    bool warning;
  } cases[] = {
      {{"", "1", "http://a.tb.example/"}, "请输入留言宽度", false},
      {{"1", "", "http://a.tb.example/"}, "请输入留言高度", false},
      {{"1", "1", ""}, "请输入淘宝店铺地址", false},
      {{"1", "1", "https://velmora.tm.example/"}, "请输入有效的淘宝店铺地址", true},
      {{"1", "1", "https://item.tb.example/item.htm?id=1"}, "不能输入宝贝链接", true},
  };
  for (const Case& c : cases) {
    auto bad = checkMessageBoard(c.in);
    ASSERT_TRUE(bad) << c.message;
    EXPECT_EQ(bad->message, c.message);
    EXPECT_EQ(bad->title, c.warning ? "警告！" : "");
    EXPECT_EQ(bad->clearControl, c.warning);
  }
}

TEST_F(SmallWidgets, MessageBoardNeedsBothIds) {
  const MessageBoardInputs in{"750", "300", "http://velmora.tb.example/"};
  // Each pass leaves out one of the ids. Either gap must fail, since both ids go into the widget's
  // settings.
  for (auto [user, shop] : {std::pair{"", "1"}, std::pair{"1", ""}}) {
    const Outcome o = generateMessageBoard(in, user, shop, store_);
    EXPECT_EQ(o.kind, Outcome::Kind::Failed);
    EXPECT_EQ(o.message, "获取失败！请重新试试！");
    EXPECT_EQ(o.title, "提示！");
  }
  // The two ids differ, so swapped arguments would show. The user id goes to rec_user_id, and the
  // shop id goes to target_key and to the shop address in moreurl.
  const Outcome o = generateMessageBoard(in, "2200704459", "123456", store_);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "生成留言板代码并复制成功！快CTRL+V粘贴到店铺吧！");
  EXPECT_EQ(o.text,
            "<div style=\"width:750px;height:300px;overflow:auto;\">\r\n"
            "<div class=\"sns-widget\" data-comment=\"{\r\n"
            "\t'isAutoHeight':false,\r\n"
            "   'param':{\r\n"
            "    \t'target_key':'123456',\r\n"
            "        'type_id':'107',\r\n"
            "        'rec_user_id':'2200704459',\r\n"
            "        'view':'detail_list',\r\n"
            "        'title':'店铺留言板',\r\n"
            "        'moreurl':'https://shop123456.tb.example' },\r\n"
            "    'paramList':{'view':'list_trunPage'}}\">\r\n"
            "    </div>\r\n"
            "</div>");
}

// The link is a fixed page anchor, so there is no input to check and no template to load.
TEST_F(SmallWidgets, BackToTop) {
  const Outcome o = backToTopLink();
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.text, "#hd");
  EXPECT_EQ(o.message, "获取返回顶部链接成功！快CTRL+V粘贴到链接的地方！");
}

TEST_F(SmallWidgets, CouponLinkKeepsSchemeAndQuery) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"https://coupon.tb.example/coupon/unify_apply.htm?sellerId=1&activityId=ab",
       "https://h5.m.tb.example/mcm/coupon.html?sellerId=1&activityId=ab"},
      {"http://coupon.tb.example/coupon/unify_apply_result.htm?sellerId=2",
       "http://h5.m.tb.example/mcm/coupon.html?sellerId=2"},
      {"https://coupon.tb.example/coupon/unify_apply_result_tmall.htm?sellerId=3&activityId=cd",
       "https://h5.m.tb.example/mcm/coupon.html?sellerId=3&activityId=cd"},
  };
  for (const Case& c : cases) {
    const Outcome o = convertCouponLink(c.in);
    ASSERT_TRUE(o.delivered()) << c.in;
    EXPECT_EQ(o.text, c.out);
    EXPECT_EQ(o.message, "转换并复制成功！快CTRL+V到手机店铺吧！");
  }
  // An empty field gets its own request for a link and not the answer for a wrong page. A link
  // that has already been converted counts as a wrong page, so converting twice is refused.
  expectInvalid(convertCouponLink(""), "PC端优惠劵链接编辑框1", "请输入优惠劵链接");
  // Not a desktop coupon page: refused, not "converted".
  expectInvalid(convertCouponLink("https://h5.m.tb.example/mcm/coupon.html?sellerId=1"), "PC端优惠劵链接编辑框1",
                "不是PC端优惠劵链接，请检查后再转换");
}
