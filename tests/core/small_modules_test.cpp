// The six small module generators: hover grid, marquee, scroll box, module gap,
// favourite-then-coupon and JD float.
#include <gtest/gtest.h>

#include "tests/support/memory_templates.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/template_source.h"
#include "tools/widgets/favourite_coupon.h"
#include "tools/widgets/hover_shadow_border.h"
#include "tools/widgets/jd_float.h"
#include "tools/widgets/marquee.h"
#include "tools/widgets/module_gap.h"
#include "tools/widgets/scroll_box.h"

using namespace velmora;

namespace {

// Templates by file name; a nullopt text stands for a file that exists but fails its check.

using MapStore = velmora::test::MemoryTemplates;
// Holds no templates at all. The marquee, scroll box, favourite and JD tests deliver code with it,
// which shows that those generators do not depend on the store.
const MapStore kNoFiles;

std::string templateSource(const std::string& stem) { return velmora::test::readableTemplate(stem); }

// 三 stands for three columns and 四 for four; 990 and 950 are the total widths.
const char* kHoverFiles[] = {"鼠滑阴影边框三990.txt", "鼠滑阴影边框三950.txt", "鼠滑阴影边框四990.txt", "鼠滑阴影边框四950.txt"};

// Every word in a line, each template naming itself first.
MapStore hoverProbeStore() {
  // After splitting at "|", part 0 is the file name, parts 1 to 9 are the single words, 10 to 17
  // the popup classes, 18 to 25 the pictures and 26 to 33 the links. The tests below use these
  // positions, so a word added or moved here shifts their indices.
  MapStore s;
  for (const char* f : kHoverFiles) {
    // 高度 is also the end of 模块高度. If the shorter word were filled first, part 1 would read 模块300
    // instead of the module height.
    std::string text = std::string(f) + "|模块高度|高度|宽度|间距|偏移值|阴影大小|阴影颜色|边框大小|边框颜色";
    for (const char* word : {"弹出类", "图片", "链接"})
      for (int i = 1; i <= 8; ++i) text += "|" + std::string(word) + std::to_string(i);
    s.files[f] = text;
  }
  return s;
}

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  // An empty part between two bars is kept, so later positions do not shift, but getline yields
  // nothing for an empty part at the very end.
  for (std::string part; std::getline(in, part, '|');) out.push_back(part);
  return out;
}

// Supplies exactly as many pictures and links as the layout shows, six or eight. The border switch
// keeps its default, which the tests below see as shadow mode.
HoverShadowBorderInputs hoverInputs(bool tmall, bool basic, bool four) {
  HoverShadowBorderInputs in;
  in.tmall990 = tmall;
  in.basicEdition = basic;
  in.fourColumns = four;
  in.height = "300";
  in.size = "10";
  in.colour = "#777777";
  for (int i = 1; i <= (four ? 8 : 6); ++i) {
    in.pictures.push_back("p" + std::to_string(i));
    in.links.push_back("l" + std::to_string(i));
  }
  return in;
}

}  // namespace

TEST(HoverShadowBorder, ChoosesFileWidthGapAndOffset) {
  struct Case { bool tmall, basic, four; const char* file; const char* width; const char* gap; const char* offset; };
  // The columns and the gaps between them add up to the full width: 3 x 328 + 2 x 3 = 990, 4 x 246
  // + 3 x 2 = 990, 3 x 314 + 2 x 4 = 950 and 4 x 236 + 3 x 2 = 950. The offset is half the width,
  // 495 or 475, and the basic edition adds 100 to the latter. The edition does not change which
  // file is chosen.
  const Case cases[] = {
      {true, false, false, "鼠滑阴影边框三990.txt", "328", "3", "495"},
      {true, false, true, "鼠滑阴影边框四990.txt", "246", "2", "495"},
      {false, false, false, "鼠滑阴影边框三950.txt", "314", "4", "475"},
      {false, false, true, "鼠滑阴影边框四950.txt", "236", "2", "475"},
      {false, true, false, "鼠滑阴影边框三950.txt", "314", "4", "575"},
      {false, true, true, "鼠滑阴影边框四950.txt", "236", "2", "575"},
  };
  const MapStore store = hoverProbeStore();
  for (const Case& c : cases) {
    Outcome o = generateHoverShadowBorder(hoverInputs(c.tmall, c.basic, c.four), store);
    // Has to stop the test on failure, because the fixed indices below would run past the end of
    // an empty result.
    ASSERT_TRUE(o.delivered()) << c.file << o.message;
    EXPECT_EQ(o.message, "生成并复制成功！");
    const auto parts = split(o.text);
    EXPECT_EQ(parts[0], c.file);
    EXPECT_EQ(parts[1], "610");  // 2 x 300 + 10
    EXPECT_EQ(parts[2], "300");
    EXPECT_EQ(parts[3], c.width) << c.file;
    EXPECT_EQ(parts[4], c.gap) << c.file;
    EXPECT_EQ(parts[5], c.offset) << c.file;
    // Three columns fill six items and leave the seventh and eighth words alone.
    const int items = c.four ? 8 : 6;
    // 10 skips the file name and the single words, and another 8 skips the popup classes, so part
    // 18 is the first picture.
    EXPECT_EQ(parts[10 + 8 + 0], "p1");
    EXPECT_EQ(parts[10 + 8 + items - 1], "p" + std::to_string(items));
    EXPECT_EQ(parts[10 + 16 + items - 1], "l" + std::to_string(items));
    if (!c.four) {
      EXPECT_EQ(parts[10 + 6], "弹出类7");
      EXPECT_EQ(parts[10 + 8 + 7], "图片8");
    }
  }
}

TEST(HoverShadowBorder, StyleWordsAndClassNames) {
  const MapStore store = hoverProbeStore();
  HoverShadowBorderInputs in = hoverInputs(true, false, true);
  auto parts = split(generateHoverShadowBorder(in, store).text);
  // Parts 6 to 9 are shadow size, shadow colour, border size and border colour. There is one size
  // and one colour input for both effects: with the border off they go to the shadow, and the
  // border gets 0 and #ccc.
  EXPECT_EQ(std::vector<std::string>(parts.begin() + 6, parts.begin() + 10),
            (std::vector<std::string>{"10", "#777777", "0", "#ccc"}));

  in.border = true;
  in.size = "1";
  in.colour = "#f40";
  parts = split(generateHoverShadowBorder(in, store).text);
  // With the border on, the same two inputs move to the border, and the shadow takes the 0 and
  // #ccc.
  EXPECT_EQ(std::vector<std::string>(parts.begin() + 6, parts.begin() + 10),
            (std::vector<std::string>{"0", "#ccc", "1", "#f40"}));

  // Eight distinct names of the set form, and a fresh set on the next run.
  const std::regex form("velmora_tanchu_[a-z][A-Z][a-z][0-9]{3}");
  // A set drops duplicates, so its size of 8 below proves that the names differ from each other.
  std::set<std::string> first(parts.begin() + 10, parts.begin() + 18);
  EXPECT_EQ(first.size(), 8u);
  for (const std::string& name : first) EXPECT_TRUE(std::regex_match(name, form)) << name;
  parts = split(generateHoverShadowBorder(in, store).text);
  std::set<std::string> second(parts.begin() + 10, parts.begin() + 18);
  // The form allows 26 x 26 x 26 x 1000 = 17,576,000 names, so two runs with freshly drawn names
  // will practically not give the same eight.
  EXPECT_NE(first, second);
}

TEST(HoverShadowBorder, StopsBeforeReadingWhenHeightOrFilesFail) {
  Outcome o = generateHoverShadowBorder(hoverInputs(true, false, true), kNoFiles);
  EXPECT_EQ(o.kind, Outcome::Kind::Failed);
  EXPECT_EQ(o.message, "鼠滑阴影边框代码数据缺失！");

  // The files are complete here, so the empty height is the sole reason to refuse. That is an
  // Invalid result naming the field to correct, while template trouble is Failed.
  HoverShadowBorderInputs noHeight = hoverInputs(true, false, true);
  noHeight.height.clear();
  o = generateHoverShadowBorder(noHeight, hoverProbeStore());
  EXPECT_EQ(o.kind, Outcome::Kind::Invalid);
  EXPECT_EQ(o.message, "请输入高度！");
  EXPECT_EQ(o.control, "高度编辑框");

  for (const char* f : kHoverFiles) {
    // Any one file missing stops every layout; a damaged chosen file too.
    MapStore missing = hoverProbeStore();
    missing.files.erase(f);
    // This layout needs just the 三950 file, yet it must also fail when one of the other three is
    // gone.
    EXPECT_EQ(generateHoverShadowBorder(hoverInputs(false, false, false), missing).message, "鼠滑阴影边框代码数据缺失！");
  }
  MapStore damaged = hoverProbeStore();
  // The entry stays in the store without text, so a test for presence alone would let it pass. The
  // result must be the same as for a missing file.
  damaged.files["鼠滑阴影边框四990.txt"] = std::nullopt;
  o = generateHoverShadowBorder(hoverInputs(true, false, true), damaged);
  EXPECT_EQ(o.kind, Outcome::Kind::Failed);
  EXPECT_EQ(o.message, "鼠滑阴影边框代码数据缺失！");
}

TEST(HoverShadowBorder, ShippedTemplatesLeaveNoWordBehind) {
  MapStore store;
  for (const char* f : kHoverFiles) {
    std::string stem(f);
    // Cuts the four bytes of ".txt", since the helper takes the name without its extension.
    store.files[f] = templateSource(stem.substr(0, stem.size() - 4));
    // An empty text would hold no leftover words either, so without this stop the search below
    // could pass on nothing.
    ASSERT_FALSE(store.files[f]->empty()) << f;
  }
  for (bool tmall : {true, false})
    for (bool four : {true, false}) {
      Outcome o = generateHoverShadowBorder(hoverInputs(tmall, false, four), store);
      ASSERT_TRUE(o.delivered());
      // The inputs contain none of these words, so a hit can only come from the template. Short
      // forms such as 阴影 and 弹出类 also catch the longer words and the numbered ones built on them.
      for (const char* word : {"模块高度", "高度", "宽度", "间距", "偏移值", "阴影", "边框", "弹出类", "图片", "链接"})
        EXPECT_EQ(o.text.find(word), std::string::npos) << word << " left in " << tmall << four;
      for (int i = 1; i <= (four ? 8 : 6); ++i) {
        EXPECT_NE(o.text.find("href=\"l" + std::to_string(i) + "\""), std::string::npos);
        EXPECT_NE(o.text.find("src=\"p" + std::to_string(i) + "\""), std::string::npos);
      }
      // The module is two rows high plus the fixed 10: 2 x 300 + 10 = 610.
      EXPECT_NE(o.text.find("height:610px"), std::string::npos);
      EXPECT_NE(o.text.find("box-shadow:0 0 10px #777777"), std::string::npos);
      EXPECT_NE(o.text.find("border:0px solid #ccc"), std::string::npos);
    }
}

namespace {

// The size and content stay fixed, so a test varies just speed, direction and behaviour. The
// fields are filled by position: width, height, speed, content, direction, behaviour.
MarqueeInputs marquee(std::string speed, MarqueeDirection d = MarqueeDirection::RightToLeft,
                      MarqueeBehaviour b = MarqueeBehaviour::Repeat) {
  return {"600", "40", std::move(speed), "<b>公告</b>", d, b};
}

}  // namespace

TEST(Marquee, FillsTheFormTemplate) {
  Outcome o = generateMarquee(marquee("3"), kNoFiles);
  ASSERT_TRUE(o.delivered());
  // Compared byte for byte, including the CRLF endings and the three spaces before the direction.
  // Moving from right to left is written as "left": the attribute names where the text goes, not
  // where it starts.
  EXPECT_EQ(o.text,
            "<DIV style=\"width:600px; height:40px;\">\r\n"
            "  <marquee width=\"600\" height=\"40\" loop=\"-1\" scrollamount=\"3\"   direction=\"left\" behavior=\"scroll\">\r\n"
            "  <b>公告</b>\r\n  </marquee>\r\n</DIV>\r\n");
  EXPECT_EQ(o.title, "生成并复制成功！");
  EXPECT_EQ(o.message, "快复制到店铺看看效果吧！");

  struct Case { MarqueeDirection d; MarqueeBehaviour b; const char* direction; const char* behaviour; };
  // Together with the default pair checked above, these rows cover four directions and three
  // behaviours.
  const Case cases[] = {
      {MarqueeDirection::LeftToRight, MarqueeBehaviour::Once, "right", "slide"},
      {MarqueeDirection::TopToBottom, MarqueeBehaviour::Repeat, "down", "scroll"},
      {MarqueeDirection::BottomToTop, MarqueeBehaviour::BackAndForth, "up", "alternate"},
  };
  for (const Case& c : cases) {
    const std::string text = generateMarquee(marquee("2", c.d, c.b), kNoFiles).text;
    EXPECT_NE(text.find(std::string("direction=\"") + c.direction + "\" behavior=\"" + c.behaviour + "\""),
              std::string::npos) << text;
    EXPECT_NE(text.find("scrollamount=\"2\""), std::string::npos);
  }
  // The user's text keeps its words, the attribute name included.
  MarqueeInputs words = marquee("2", MarqueeDirection::LeftToRight, MarqueeBehaviour::BackAndForth);
  // The chosen behaviour writes "alternate", so a replacement that ran over the finished text
  // would change the "scroll" typed by the user.
  words.content = "宽度 方位 behavior=\"scroll\"";
  EXPECT_NE(generateMarquee(words, kNoFiles).text.find("  宽度 方位 behavior=\"scroll\"\r\n"), std::string::npos);
}

TEST(Marquee, ChecksInOrderAndEmptiesASlowSpeed) {
  struct Case { MarqueeInputs in; const char* control; const char* message; bool clear; };
  // The first rows leave every later field empty too, which fixes the order of the checks. In the
  // fourth row the speed 0.5 is too low, but the empty content is reported first: the values are
  // judged only after no field is empty. Just a number below 1 asks for the field to be cleared;
  // text that is no number stays for the user to correct.
  const Case cases[] = {
      {{"", "", "", "", {}, {}}, "滚动宽度编辑框", "请输入滚动宽度", false},
      {{"1", "", "", "", {}, {}}, "滚动高度编辑框", "请输入滚动高度", false},
      {{"1", "1", "", "", {}, {}}, "滚动速度编辑框", "请输入滚动速度", false},
      {{"1", "1", "0.5", "", {}, {}}, "滚动代码内容编辑框", "请输入滚动内容", false},
      {marquee("0.5"), "滚动速度编辑框", "滚动速度不能小于1", true},
      {marquee("0"), "滚动速度编辑框", "滚动速度不能小于1", true},
      {marquee("-3"), "滚动速度编辑框", "滚动速度不能小于1", true},
      {marquee("abc"), "滚动速度编辑框", "请输入有效的数字：滚动速度", false},
      {{"100%", "1", "2", "<p>x</p>", {}, {}}, "滚动宽度编辑框", "请输入有效的数字：滚动宽度", false},
  };
  for (const Case& c : cases) {
    Outcome o = generateMarquee(c.in, kNoFiles);
    EXPECT_EQ(o.kind, Outcome::Kind::Invalid) << c.message;
    EXPECT_EQ(o.control, c.control);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(o.clearControl, c.clear) << c.message;
  }
  // Fractions from 1 upwards pass, and full-width digits are read as numbers, so "１０" is ten.
  for (const char* fast : {"1", "1.9", "１０"}) EXPECT_TRUE(generateMarquee(marquee(fast), kNoFiles).delivered()) << fast;
}

TEST(ScrollBox, InsertsSizesAsTyped) {
  Outcome o = generateScrollBox({"", "300", "<p>长内容</p>"}, kNoFiles);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.text, "<div style=\"width:px; height:300px; overflow:auto\">\r\n<p>长内容</p></div>");
  EXPECT_EQ(o.message, "生成成功！");
  EXPECT_TRUE(o.title.empty());
  // Both sizes are filled in here, so the empty content alone causes the refusal.
  o = generateScrollBox({"100", "100", ""}, kNoFiles);
  EXPECT_EQ(o.control, "滚动条内容编辑框");
  EXPECT_EQ(o.message, "请输入内容");
}

namespace {

MapStore gapStore() {
  MapStore s;
  // One of each word, in the order width, height, content, upper gap, offset and lower part, so
  // the result can be compared as one line.
  s.files["消除模块间隙.txt"] = "宽度|高度|全屏内容|间距|偏移|下间隙";
  return s;
}
// Both gaps come before the content, in the order upper, lower. All are plain strings, so swapped
// arguments would still compile.
ModuleGapInputs gap(std::string w, std::string h, std::string top, std::string bottom,
                    std::string content = "<p>x</p>") {
  return {std::move(w), std::move(h), std::move(top), std::move(bottom), std::move(content)};
}

}  // namespace

TEST(ModuleGap, ComputesOffsetAndBottomUntruncated) {
  struct Case { ModuleGapInputs in; const char* want; };
  // The offset is half the width and the last value is the height less the lower gap, both with
  // their fractions: 751 / 2 = 375.5 and 300.5 - 0.5 = 300. Full-width digits are calculated with
  // as 500 but inserted as typed.
  const Case cases[] = {
      {gap("950", "500", "0", "10"), "950|500|<p>x</p>|0|475|490"},
      {gap("751", "300.5", "10", "0.5"), "751|300.5|<p>x</p>|10|375.5|300"},
      {gap("990", "５００", "0", "10"), "990|５００|<p>x</p>|0|495|490"},
      // The user's content keeps every word the later fills look for.
      {gap("950", "500", "0", "10", "<i>间距 偏移 下间隙 顶底部</i>"), "950|500|<i>间距 偏移 下间隙 顶底部</i>|0|475|490"},
  };
  for (const Case& c : cases) {
    Outcome o = generateModuleGap(c.in, gapStore());
    ASSERT_TRUE(o.delivered()) << o.message;
    EXPECT_EQ(o.text, c.want);
    EXPECT_EQ(o.message, "生成代码并复制成功！快CTRL+V粘贴到店铺吧！");
  }
  // "abc" is not empty, so it passes the first check and is refused as a number, with the message
  // naming the height.
  const Outcome refused = generateModuleGap(gap("990", "abc", "0", "10"), gapStore());
  EXPECT_EQ(refused.control, "高度编辑框2");
  EXPECT_EQ(refused.message, "请输入有效的数字：高度");
}

TEST(ModuleGap, ReadsTheGapsAsNumbers) {
  struct Case { ModuleGapInputs in; const char* control; const char* message; };
  // An empty gap gets the same message as a negative one, unlike an empty width or height, which
  // has its own. The last row has valid numbers throughout, so it gets as far as the content
  // check.
  const Case cases[] = {
      {gap("", "", "0", "0"), "宽度编辑框1", "请输入宽度"},
      {gap("950", "", "0", "0"), "高度编辑框2", "请输入高度"},
      {gap("950", "500", "-5", "0"), "消除上间距", "上间距不能为负值"},
      {gap("950", "500", "", "0"), "消除上间距", "上间距不能为负值"},
      {gap("950", "500", "0", "-1"), "消除下间距", "下间距不能为负值"},
      {gap("950", "500", "0", ""), "消除下间距", "下间距不能为负值"},
      {gap("950", "500", "0", "0", ""), "内容编辑框1", "请输入您的内容"},
  };
  for (const Case& c : cases) {
    Outcome o = generateModuleGap(c.in, gapStore());
    EXPECT_EQ(o.kind, Outcome::Kind::Invalid) << c.message;
    EXPECT_EQ(o.control, c.control);
    EXPECT_EQ(o.message, c.message);
  }
  // Texts that sort before "0" yet read as a number that is not negative.
  for (const char* fine : {".5", "+5", " 5"}) {
    // Space, "+" and "." have lower character codes than "0", so comparing the texts instead of
    // their values would take these for negative. Both gaps are tried, as each has its own check.
    EXPECT_TRUE(generateModuleGap(gap("950", "500", fine, "0"), gapStore()).delivered()) << fine;
    EXPECT_TRUE(generateModuleGap(gap("950", "500", "0", fine), gapStore()).delivered()) << fine;
  }
}

TEST(ModuleGap, MissingOrDamagedTemplate) {
  EXPECT_EQ(generateModuleGap(gap("950", "500", "0", "0"), kNoFiles).message, "消除模块间隙代码数据缺失！");
  MapStore damaged;
  damaged.files["消除模块间隙.txt"] = std::nullopt;
  Outcome o = generateModuleGap(gap("950", "500", "0", "0"), damaged);
  EXPECT_EQ(o.kind, Outcome::Kind::Failed);
  EXPECT_EQ(o.message, "消除模块间隙代码数据缺失！");
}

TEST(ModuleGap, ShippedTemplateCarriesItsWordsOnly) {
  const std::string source = templateSource("消除模块间隙");
  for (const char* word : {"宽度", "高度", "全屏内容", "间距", "偏移", "下间隙"})
    EXPECT_NE(source.find(word), std::string::npos) << word;
  // Words of the full-width family that these fills would hit half-way.
  for (const char* word : {"上间距", "偏移值"}) EXPECT_EQ(source.find(word), std::string::npos) << word;
  MapStore store;
  store.files["消除模块间隙.txt"] = source;
  const std::string text = generateModuleGap(gap("950", "500", "10", "10"), store).text;
  // With height 500 and both gaps 10, the lower part is 500 - 10 = 490 and the upper gap becomes a
  // negative margin. The offset below is negative as well: 950 / 2 = 475.
  EXPECT_NE(text.find("height:490px;margin-top:-10px"), std::string::npos) << text;
  EXPECT_NE(text.find("left:-475px"), std::string::npos);
}

TEST(FavouriteCoupon, FillsAndChecks) {
  Outcome o = generateFavouriteCoupon({"990", "115", "https://fav.example/add?id=1", "https://img.example/a.png",
                                       "<map name=\"m\">宽度</map>"},
                                      kNoFiles);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "生成代码并复制成功！快CTRL+V粘贴到店铺吧！");
  EXPECT_NE(o.text.find("href=\"https://fav.example/add?id=1\" target=\"_blank\""), std::string::npos);
  EXPECT_NE(o.text.find("<img src=\"https://img.example/a.png\" width=\"990\" height=\"115\""), std::string::npos);
  // The hidden code contains 宽度, which is also a template word, and has to come through unchanged
  // although the width is filled in.
  EXPECT_NE(o.text.find("<map name=\"m\">宽度</map>"), std::string::npos);
  EXPECT_EQ(o.text.find("收藏弹出类"), std::string::npos);
  // The name is new on each run, so its form is checked instead of its text. The dot before it is
  // part of the output, since the trigger is a class selector.
  EXPECT_TRUE(std::regex_search(o.text, std::regex("'trigger':'\\.velmora_tanchu_[a-z][A-Z][a-z][0-9]{3}'")));

  struct Case { FavouriteCouponInputs in; const char* control; const char* message; };
  // Each row leaves exactly one field empty and so ties that field to its own message.
  const Case cases[] = {
      {{"", "1", "a", "b", "c"}, "模块宽度编辑框", "请输入宽度"},
      {{"1", "", "a", "b", "c"}, "模块高度编辑框", "请输入高度"},
      {{"1", "1", "", "b", "c"}, "点击地址编辑框", "请输入点击链接地址"},
      {{"1", "1", "a", "", "c"}, "图片地址编辑框", "请输入点击图片地址"},
      {{"1", "1", "a", "b", ""}, "被显示代码编辑框", "请输入被显示的代码内容"},
  };
  for (const Case& c : cases) {
    Outcome bad = generateFavouriteCoupon(c.in, kNoFiles);
    EXPECT_EQ(bad.control, c.control);
    EXPECT_EQ(bad.message, c.message);
  }
}

namespace {

// The distance from the top or bottom is fixed at 100; the `bottom` flag decides which of the two
// edges it is measured from.
JdFloatInputs jd(JdFloatSide side, bool bottom, std::string distance = "500", std::string content = "<img/>") {
  return {"190", "400", side, bottom, std::move(distance), "100", std::move(content)};
}

}  // namespace

TEST(JdFloat, PlacesTheModule) {
  Outcome o = generateJdFloat(jd(JdFloatSide::Left, false), kNoFiles);
  ASSERT_TRUE(o.delivered());
  EXPECT_EQ(o.message, "生成京东悬浮并复制成功");
  // The vertical distance is written twice, in the module parameters and in the style, and both
  // must name the same edge. The side distance appears in the parameters alone.
  EXPECT_EQ(o.text,
            "<div class=\"j-module\" module-function=\"sideSlip\" module-param=\"{vertical:'top',verticalValue:100,"
            "horizontal:'left',horizontalValue:500}\" style=\"z-index:5;width:190px;height:400px;top:100px!important\">"
            "<img/></div>");

  struct Case { JdFloatInputs in; const char* param; const char* style; };
  // In the middle the horizontal value is 50%, even in the first row, where a side distance of 500
  // is passed in.
  const Case cases[] = {
      {jd(JdFloatSide::Middle, false), "horizontal:'middle',horizontalValue:50%}", "top:100px!important"},
      {jd(JdFloatSide::Right, true), "horizontal:'right',horizontalValue:500}", "bottom:100px!important"},
      {jd(JdFloatSide::Left, true), "{vertical:'bottom',verticalValue:100,", "bottom:100px!important"},
      // The middle needs no side distance: its field cannot be typed into.
      {jd(JdFloatSide::Middle, true, ""), "horizontal:'middle',horizontalValue:50%}", "bottom:100px!important"},
      // The user's content keeps the template's words.
      {jd(JdFloatSide::Left, false, "500", "顶底部 左中右部 宽度"), "horizontal:'left'", "!important\">顶底部 左中右部 宽度</div>"},
  };
  for (const Case& c : cases) {
    Outcome r = generateJdFloat(c.in, kNoFiles);
    ASSERT_TRUE(r.delivered()) << r.message;
    EXPECT_NE(r.text.find(c.param), std::string::npos) << r.text;
    EXPECT_NE(r.text.find(c.style), std::string::npos) << r.text;
  }
}

TEST(JdFloat, ChecksInOrder) {
  struct Case { JdFloatInputs in; const char* control; const char* message; };
  JdFloatInputs empty{"", "", JdFloatSide::Left, false, "", "", ""};
  JdFloatInputs noTop = jd(JdFloatSide::Right, false);
  noTop.verticalDistance.clear();
  // The checks run in the order width, height, side distance, vertical distance, content. The last
  // row leaves both the side distance and the content empty, but for the middle position the first
  // of these is skipped, so the content is reported.
  const Case cases[] = {
      {empty, "悬浮宽度", "请输入悬浮宽度"},
      {{"1", "", JdFloatSide::Left, false, "", "", ""}, "悬浮高度", "请输入悬浮高度"},
      {jd(JdFloatSide::Left, false, ""), "悬浮距离屏幕左右编辑框", "请输入悬浮中间距离"},
      {jd(JdFloatSide::Right, false, ""), "悬浮距离屏幕左右编辑框", "请输入悬浮中间距离"},
      {noTop, "悬浮顶底部编辑框", "请输入悬浮顶部距离"},
      {jd(JdFloatSide::Middle, false, "", ""), "悬浮内容", "请输入悬浮内容"},
  };
  for (const Case& c : cases) {
    Outcome o = generateJdFloat(c.in, kNoFiles);
    EXPECT_EQ(o.kind, Outcome::Kind::Invalid) << c.message;
    EXPECT_EQ(o.control, c.control);
    EXPECT_EQ(o.message, c.message);
  }
}
