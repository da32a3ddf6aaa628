/*
 * Checks the text that the drop-down navigation generator returns, first with a small template
 * held in memory and at the end with the shipped one. A test takes a complete set of inputs,
 * changes the fields it is about and passes them with a template store to generateDropDownNav,
 * which gives back an outcome, the bar and the popup panels. Because the small template is plain
 * and regular, the expected bar can be rebuilt from the inputs and compared character for
 * character. The store has to hold the template before the call; the fixture sees to that.
 */
#include <gtest/gtest.h>

#include "tests/support/memory_templates.h"

#include <map>
#include <regex>
#include <set>

#include "core/form_templates.h"
#include "core/random_names.h"
#include "core/template_store.h"
#include "tools/widgets/drop_down_nav.h"

using namespace velmora;
using velmora::test::MemoryTemplates;

namespace {

// Templates held in memory; a file mapped to nullopt exists but fails its check.

const std::string kBlock =
    "<!--店招部分开始-->\r\n<div style=\"width:990px; height:店招高度px;\">店招内容</div>\r\n<!--店招部分结束-->";
const std::string kComment = "<!--以上店招部分和导航部分统一放店招模块区域-->";
// The results are compared whole, so the CR LF endings in these wrappers are part of what is
// expected.
const std::string kNavStart = "<!--以下导航内容是放店招模块-->\r\n<!--这是导航条内容开始部分-->\r\n";
const std::string kNavEnd = "<!--这是导航条内容结束部分-->\r\n\r\n";
// Opens a div that kPopEnd closes; the filled panels stand between the two.
const std::string kPopStart =
    "<!--以下弹出层内容是放天猫页尾模块-->\r\n<!--这是弹出下拉内容开始部分-->\r\n<div style=\"height:10px;\">\r\n";
const std::string kPopEnd = "</div>\r\n<!--这是弹出下拉内容结束部分-->";

// Every word once per category, a tail after the marker and a second marker.
std::string smallTemplate() {
  // The header block and its comment come first so that tests can see whether both were kept or
  // dropped: without header content the expected bar starts at "|99px|".
  std::string t = kBlock + kComment + "|99px|导航高度|字体大小|微软雅黑|";
  for (int k = 1; k <= 10; ++k) {
    // The tenth category has the suffix 0. With 10, a literal search for 弹出CLASS1 would also match
    // the start of 弹出CLASS10.
    const std::string s = navSuffix(k);
    t += navNameWord(k) + " 背景颜色" + s + " 字体颜色" + s + " 分类链接" + s + " 加粗" + s + " 弹出CLASS" + s + "|";
  }
  // The first 【 divides the bar from the tail. The tail repeats two fillable words to show that it
  // is filled too, and its closing 【 must survive: the popup test expects "T:c3:30【".
  return t + "【T:弹出CLASS3:导航高度【";
}

// Fixed names instead of random ones let the expected texts be written out. categories() builds
// the same c1 to c10 by itself, so the two must stay in step.
std::vector<std::string> names() {
  std::vector<std::string> n;
  for (int k = 1; k <= 10; ++k) n.push_back("c" + std::to_string(k));
  return n;
}

// A complete input that generates without an error. Colours, bold, popup ticks and popup contents
// are left unset, and the tests count on these being empty or off.
DropDownNavInputs defaults() {
  DropDownNavInputs in;
  in.edition = "天猫版";
  in.headerHeight = "120";
  in.font = "宋体";
  in.fontSize = "13";
  in.barHeight = "30";
  const char* const titles[] = {"店铺首页", "全部宝贝", "连衣裙", "呢大衣", "羽绒服",
                                "手机专享", "每周新品", "转季清仓", "客服中心", "收藏店铺"};
  for (int k = 0; k < 10; ++k) {
    in.categories[k].name = titles[k];
    in.categories[k].link = "#";
    in.categories[k].offsetX = "0";
    in.categories[k].offsetY = "0";
  }
  in.classNames = names();
  return in;
}

// The navigation of the small template for `in`, as the bar part should read.
std::string categories(const DropDownNavInputs& in) {
  // Follows the word order of smallTemplate() and must change along with it. An empty field still
  // leaves its blanks, so a category without colours reads "连衣裙   # normal c3|".
  std::string t;
  for (int k = 1; k <= 10; ++k) {
    const NavCategory& c = in.categories[k - 1];
    t += c.name + " " + c.background + " " + c.fontColour + " " + c.link + " " + (c.bold ? "bold" : "normal") + " c" +
         std::to_string(k) + "|";
  }
  return t;
}

class DropDownNav : public ::testing::Test {
 protected:
  // gtest makes a new fixture object for each test, so a test that replaces or clears the template
  // doesn't disturb the next one.
  void SetUp() override { store_.files[kDropDownNavFile] = smallTemplate(); }
  MemoryTemplates store_;
};

}  // namespace

TEST(DropDownNavNames, SuffixesWordsAndEditions) {
  EXPECT_EQ(navSuffix(1), "1");
  EXPECT_EQ(navSuffix(9), "9");
  EXPECT_EQ(navSuffix(10), "0");
  EXPECT_EQ(navNameWord(3), "第三分类");
  EXPECT_EQ(navNameWord(10), "第十分类");
  EXPECT_EQ(navCategoryTitle(10), "分类十");
  // These widths show up again in the bar tests: 990 goes with "99px" in the bar and 950 with
  // "95px".
  EXPECT_EQ(navHeaderWidth("天猫版"), "990");
  EXPECT_EQ(navHeaderWidth("专业版"), "950");
  EXPECT_EQ(navHeaderWidth("基础版"), "950");
  EXPECT_EQ(navPopupDestination("天猫版"), "将代码复制到天猫页尾模块里哦！");
  EXPECT_EQ(navPopupDestination("基础版"), "将代码复制到淘宝导航下的第一个自定义模块里哦！");
}

TEST_F(DropDownNav, FillsTheBarInOrder) {
  // Each case changes the defaults through a function, and only the head differs in the
  // expectation; the categories and wrappers are rebuilt from the same inputs.
  struct Case {
    const char* what;
    std::function<void(DropDownNavInputs&)> change;
    std::string head;  // the template's part before the categories, filled
  };
  const Case cases[] = {
      {"defaults", [](DropDownNavInputs&) {}, "|99px|30|13|宋体|"},
      {"pro edition", [](DropDownNavInputs& in) { in.edition = "专业版"; }, "|95px|30|13|宋体|"},
      {"basic edition", [](DropDownNavInputs& in) { in.edition = "基础版"; }, "|95px|30|13|宋体|"},
      {"no edition", [](DropDownNavInputs& in) { in.edition = ""; }, "|99px|30|13|宋体|"},
      {"no font", [](DropDownNavInputs& in) { in.font = ""; }, "|99px|30|13|微软雅黑|"},
      {"yahei", [](DropDownNavInputs& in) { in.font = "微软雅黑"; }, "|99px|30|13|微软雅黑|"},
      // The user's header keeps its own words whatever the later fills.
      {"header",
       [](DropDownNavInputs& in) {
         in.edition = "基础版";
         // The content holds 微软雅黑, 99px, 导航高度 and the marker 【 on purpose. Filling it before the
         // other words, or splitting the text after it went in, would alter the header or cut the
         // bar short.
         in.headerContent = "<p style=\"font-family:微软雅黑\">99px 导航高度 【新品】</p>\r\n<b>x</b>";
       },
       "<!--店招部分开始-->\r\n<div style=\"width:950px; height:120px;\"><p style=\"font-family:微软雅黑\">99px "
       "导航高度 【新品】</p>\r\n<b>x</b></div>\r\n<!--店招部分结束-->" +
           kComment + "|95px|30|13|宋体|"},
      // The header block is as wide as the edition's column.
      {"tmall header",
       [](DropDownNavInputs& in) {
         in.edition = "天猫版";
         in.headerContent = "x";
       },
       "<!--店招部分开始-->\r\n<div style=\"width:990px; height:120px;\">x</div>\r\n<!--店招部分结束-->" + kComment +
           "|99px|30|13|宋体|"},
  };
  for (const Case& c : cases) {
    DropDownNavInputs in = defaults();
    c.change(in);
    const DropDownNavResult r = generateDropDownNav(in, store_);
    ASSERT_TRUE(r.outcome.delivered()) << c.what << ": " << r.outcome.message;
    EXPECT_EQ(r.navigation, kNavStart + c.head + categories(in) + kNavEnd) << c.what;
    // The small template has a tail, but with no popup ticked the tail isn't handed out either.
    EXPECT_EQ(r.popups, "") << c.what;
  }
}

TEST_F(DropDownNav, CategoriesKeepTheirTextsAndTheirOwnWords) {
  DropDownNavInputs in = defaults();
  // The name holds the marker and the second category's name word, and the link holds that
  // category's font colour word. Since categories() copies both as typed, equality shows that no
  // later fill touched them.
  in.categories[0].name = "【新品】第二分类";
  in.categories[0].link = "https://shop.example/?q=字体颜色2";
  in.categories[2].bold = true;
  in.categories[2].background = "#333333";
  in.categories[9].fontColour = "#ffffff";
  in.categories[9].name = "";
  const DropDownNavResult r = generateDropDownNav(in, store_);
  ASSERT_TRUE(r.outcome.delivered());
  EXPECT_EQ(r.navigation, kNavStart + "|99px|30|13|宋体|" + categories(in) + kNavEnd);
  // Written out by hand so that the check doesn't lean on categories() alone. The double blank is
  // the empty font colour.
  EXPECT_NE(r.navigation.find("连衣裙 #333333  # bold c3|"), std::string::npos);
  EXPECT_NE(r.navigation.find("|  #ffffff # normal c10|"), std::string::npos);
}

TEST_F(DropDownNav, PopupsFollowTheTemplatesTail) {
  DropDownNavInputs in = defaults();
  in.categories[2].popup = true;
  in.categories[2].offsetX = "-20";
  // An empty offset counts as 0, so this panel gets [-20,0]; the tenth, with only Y given, gets
  // [0,5].
  in.categories[2].offsetY = "";
  // Words of the popup template inside the content, and its line break, must come through as
  // typed.
  in.categories[2].content = "<img src=\"a.jpg\"> 弹出CLASS3 X轴3 【】\r\nline";
  in.categories[9].popup = true;
  in.categories[9].offsetX = "";
  in.categories[9].offsetY = "5";
  in.categories[9].content = "X";
  // Content without the tick produces no panel, so the expected text has only categories 3 and 10,
  // in category order.
  in.categories[4].content = "not ticked";
  const DropDownNavResult r = generateDropDownNav(in, store_);
  ASSERT_TRUE(r.outcome.delivered()) << r.outcome.message;
  const std::string p3 =
      "<div class=\"J_TWidget\" data-widget-type=\"Popup\" data-widget-config=\"{'trigger':'.c3','align':{'node':'.c3',"
      "'points':['bc','tc'],'offset':[-20,0]}}\" style=\"display:none;\"><img src=\"a.jpg\"> 弹出CLASS3 X轴3 "
      "【】\r\nline</div>";
  const std::string p10 =
      "<div class=\"J_TWidget\" data-widget-type=\"Popup\" data-widget-config=\"{'trigger':'.c10','align':{'node':'.c10',"
      "'points':['bc','tc'],'offset':[0,5]}}\" style=\"display:none;\">X</div>";
  // The tail after the template's marker is filled too and goes ahead of the panels.
  EXPECT_EQ(r.popups, "T:c3:30【" + kPopStart + p3 + p10 + kPopEnd);
  EXPECT_EQ(r.navigation, kNavStart + "|99px|30|13|宋体|" + categories(in) + kNavEnd);
}

TEST_F(DropDownNav, TemplateWithoutMarkerGivesTheWholeBar) {
  // With no 【 the whole template is the bar, and there is no tail to put ahead of the panels.
  store_.files[kDropDownNavFile] = "bar 第一分类 弹出CLASS1";
  DropDownNavInputs in = defaults();
  in.categories[0].popup = true;
  in.categories[0].content = "<p>x</p>";
  const DropDownNavResult r = generateDropDownNav(in, store_);
  ASSERT_TRUE(r.outcome.delivered());
  EXPECT_EQ(r.navigation, kNavStart + "bar 店铺首页 c1" + kNavEnd);
  // rfind with position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(r.popups.rfind(kPopStart, 0), 0u);
}

TEST_F(DropDownNav, TickedPopupWithoutContentStops) {
  struct Case { std::vector<int> ticked; int category; };
  // defaults() has no popup content, so each ticked category is at fault. With 2 and 5 ticked, the
  // lower one is reported.
  const Case cases[] = {{{10}, 10}, {{2, 5}, 2}, {{1}, 1}};
  for (const Case& c : cases) {
    DropDownNavInputs in = defaults();
    for (int k : c.ticked) in.categories[k - 1].popup = true;
    const DropDownNavResult r = generateDropDownNav(in, store_);
    EXPECT_EQ(r.outcome.kind, Outcome::Kind::Invalid);
    EXPECT_EQ(r.outcome.message, "请输入分类" + std::to_string(c.category) + "的弹出内容");
    EXPECT_EQ(r.outcome.control, "下拉弹出内容编辑框" + std::to_string(c.category));
    EXPECT_EQ(r.category, c.category);
    // A refused input gives neither part, not even the bar that could have been built.
    EXPECT_TRUE(r.navigation.empty());
    EXPECT_TRUE(r.popups.empty());
  }
}

TEST_F(DropDownNav, MissingOrDamagedTemplateStopsFirst) {
  DropDownNavInputs in = defaults();
  in.categories[0].popup = true;  // empty content: the template is checked before it
  for (int variant = 0; variant < 2; ++variant) {
    // An absent file and one that fails its check must end in the same message.
    if (variant == 0) store_.files.clear();
    else store_.files[kDropDownNavFile] = std::nullopt;
    const DropDownNavResult r = generateDropDownNav(in, store_);
    EXPECT_EQ(r.outcome.kind, Outcome::Kind::Failed);
    EXPECT_EQ(r.outcome.message, "自定义导航下拉数据缺失！");
    EXPECT_TRUE(r.navigation.empty());
  }
}

TEST(DropDownNavPopupTemplate, HeldByTheFormWordForWord) {
  // Filling depends on these exact words, each with the suffix 1, so a changed character here
  // could leave a panel unfilled.
  const auto t = formTemplate(kDropDownPopupTemplate);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t,
            "<div class=\"J_TWidget\" data-widget-type=\"Popup\" data-widget-config=\"{'trigger':'.弹出CLASS1','align':"
            "{'node':'.弹出CLASS1','points':['bc','tc'],'offset':[X轴1,Y轴1]}}\" style=\"display:none;\">弹出内容1</div>");
}

TEST(DropDownNavClassNames, DrawnFreshAndDistinct) {
  // The prefix is followed by lower case, upper case, lower case and three digits, which allows 26
  // * 26 * 26 * 1000 = 17,576,000 names. Two equal draws of ten are therefore not to be expected.
  const std::regex shape("velmora1_tanchu_[a-z][A-Z][a-z][0-9]{3}");
  const auto a = randomClassNames(kDropDownNavClassPrefix, 10);
  const auto b = randomClassNames(kDropDownNavClassPrefix, 10);
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(std::set<std::string>(a.begin(), a.end()).size(), 10u);
  for (const auto& n : a) EXPECT_TRUE(std::regex_match(n, shape)) << n;
  EXPECT_NE(a, b);
}

// The shipped template: every word filled, the header block as the tool removes it, ten
// items each tied to its own panel, and the marker never reaching a result.
TEST(DropDownNavTemplate, BuiltFileIsARealBar) {
  const TemplateStore store = TemplateStore::fromSettings();
  const auto text = store.load(kDropDownNavFile);
  ASSERT_TRUE(text);
  // The block is searched for literally, line endings included, so the shipped file must hold it
  // exactly as the small template does.
  EXPECT_NE(text->find(kBlock), std::string::npos);
  EXPECT_NE(text->find(kComment), std::string::npos);
  EXPECT_NE(text->find("【"), std::string::npos);

  DropDownNavInputs in = defaults();
  // With no names given, the generator draws its own; the pattern searched for in the popups below
  // depends on that.
  in.classNames.clear();
  in.headerContent = "<img src=\"sign.jpg\">";
  in.categories[2].popup = true;
  in.categories[2].content = "<p>panel</p>";
  in.categories[2].bold = true;
  DropDownNavResult r = generateDropDownNav(in, store);
  ASSERT_TRUE(r.outcome.delivered()) << r.outcome.message;
  for (const char* word : {"店招高度", "店招内容", "导航高度", "字体大小", "微软雅黑", "第一分类", "第十分类", "背景颜色",
                           "字体颜色", "分类链接", "加粗", "弹出CLASS", "【"})
    EXPECT_EQ(r.navigation.find(word), std::string::npos) << word;
  EXPECT_NE(r.navigation.find("height:120px;\"><img src=\"sign.jpg\"></div>"), std::string::npos);
  EXPECT_NE(r.navigation.find(kComment), std::string::npos);
  EXPECT_NE(r.navigation.find("width:99px"), std::string::npos);
  EXPECT_NE(r.navigation.find("font-weight:bold"), std::string::npos);
  int items = 0;
  // Moving on by one character is enough, as "<li" can't overlap itself.
  for (auto at = r.navigation.find("<li"); at != std::string::npos; at = r.navigation.find("<li", at + 1)) ++items;
  EXPECT_EQ(items, 10);
  std::smatch m;
  // m points into r.popups, so it must be read before r is assigned again further down.
  ASSERT_TRUE(std::regex_search(r.popups, m, std::regex("'trigger':'\\.(velmora1_tanchu_\\w+)'")));
  // The class that triggers the panel must be the one on a bar item, otherwise the panel would
  // never open.
  EXPECT_NE(r.navigation.find("class=\"" + m[1].str() + "\""), std::string::npos);
  EXPECT_EQ(r.popups.find("【"), std::string::npos);

  // The second run covers the other branch: no header content, so block and comment go, and a 950
  // edition, so 99px becomes 95px throughout.
  in.headerContent.clear();
  in.edition = "基础版";
  r = generateDropDownNav(in, store);
  ASSERT_TRUE(r.outcome.delivered());
  EXPECT_EQ(r.navigation.find("店招部分"), std::string::npos);
  EXPECT_EQ(r.navigation.find(kComment), std::string::npos);
  EXPECT_EQ(r.navigation.find("99px"), std::string::npos);
  EXPECT_NE(r.navigation.find("width:95px"), std::string::npos);
}
