// The slice and hotspot repair tools' logic.
#include <gtest/gtest.h>

#include <regex>

#include "core/form_templates.h"
#include "tools/image/code_repair.h"

using namespace velmora;

namespace {

// Names n1, n2, ... in order, so that results can be compared whole.
std::function<std::string()> counter() {
  // std::function copies its target, and the count sits behind a shared pointer so that all copies
  // go on with one sequence. The increment comes before the value is read, so the first name is n1
  // and not n0.
  auto n = std::make_shared<int>(0);
  return [n] { return "n" + std::to_string(++*n); };
}

}  // namespace

// New names are handed out in the order of the pictures, not of the maps. In the case with x and
// y, picture x gets n1 although its map is declared second, so that map becomes n1 and the first
// one n2. An id follows the name only where the two were equal, which is why "keep" stays. A
// reference that finds no map, like #B, and a map that no picture takes both keep their old names.
TEST(MapRepair, PairsEachPictureWithTheMapItNames) {
  struct Case {
    const char* name;
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"two slices share the map name Map",
       R"(<img src="1.jpg" usemap="#Map"><map name="Map" id="Map"><area href="a"></map>)"
       R"(<img src="2.jpg" usemap="#Map"><map name="Map"><area href="b"></map>)",
       R"(<img src="1.jpg" usemap="#n1"><map name="n1" id="n1"><area href="a"></map>)"
       R"(<img src="2.jpg" usemap="#n2"><map name="n2"><area href="b"></map>)"},
      {"the name also occurs earlier in a link",
       R"(<a href="https://shop.test/Map">Map</a><img usemap="#Map"><map name="Map"></map>)",
       R"(<a href="https://shop.test/Map">Map</a><img usemap="#n1"><map name="n1"></map>)"},
      {"fewer declarations than references",
       R"(<img usemap="#A"><img usemap="#B"><map name="A"></map>)",
       R"(<img usemap="#n1"><img usemap="#B"><map name="n1"></map>)"},
      {"maps declared in another order than the pictures use them; an id that differs stays",
       R"(<img usemap='#x'><img usemap=#y><map id="keep" name="y"></map><map name="x"></map>)",
       R"(<img usemap='#n1'><img usemap=#n2><map id="keep" name="n2"></map><map name="n1"></map>)"},
      {"names that match nothing pair in order, after the named pairs",
       R"(<img usemap="#a"><img usemap="#q"><map name="z"></map><map name="a"></map>)",
       R"(<img usemap="#n1"><img usemap="#n2"><map name="n2"></map><map name="n1"></map>)"},
      {"two pictures sharing one map keep sharing it",
       R"(<img usemap="#m"><img usemap="#m"><map name="m"></map>)",
       R"(<img usemap="#n1"><img usemap="#n1"><map name="n1"></map>)"},
      {"a name declared twice and used once: the first map",
       R"(<img usemap="#m"><map name="m" id="m"></map><map name="m"></map>)",
       R"(<img usemap="#n1"><map name="n1" id="n1"></map><map name="m"></map>)"},
      {"no maps at all", "<p>plain</p>", "<p>plain</p>"},
      {"an empty reference is no reference", R"(<img usemap="#"><map name="M"></map>)",
       R"(<img usemap="#"><map name="M"></map>)"},
  };
  // Each case gets a new counter, so its names start at n1 again. Comparing the whole text also
  // proves that links, areas and other markup around the maps come through untouched.
  for (const Case& c : cases) EXPECT_EQ(renameMaps(c.code, counter()), c.expected) << c.name;
}

// Here the names are drawn by the tool itself and can't be foretold, so the test checks their form
// and which of them are equal. The HTML comment in the input already holds a name of that form,
// and none of the drawn names may repeat it.
TEST(MapRepair, DrawsFreshNamesAndChecksTheBox) {
  const std::string code =
      R"(<img usemap="#Map"><map name="Map"></map><img usemap="#Map"><map name="Map"></map>)"
      R"(<!-- velmora_redian_aBc123 -->)";
  const Outcome out = repairMapCode(code);
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.message, "修复成功！");
  // The form is the fixed prefix, then a small, a capital and a small letter and three digits.
  // aBc123 fits it too, so the search finds five names: two for each picture and its map, then the
  // one from the HTML comment.
  const std::regex name("velmora_redian_[a-z][A-Z][a-z][0-9]{3}");
  std::vector<std::string> names;
  for (std::sregex_iterator it(out.text.begin(), out.text.end(), name), end; it != end; ++it)
    names.push_back(it->str());
  // This one has to be an ASSERT: the lines below index the vector and would read past its end if
  // fewer names were found.
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], names[1]);
  EXPECT_EQ(names[2], names[3]);
  EXPECT_NE(names[0], names[2]);
  // Stops at four because the fifth match is the planted name itself.
  for (int i = 0; i < 4; ++i) EXPECT_NE(names[i], "velmora_redian_aBc123");

  const Outcome empty = repairMapCode("");
  EXPECT_EQ(empty.kind, Outcome::Kind::Invalid);
  EXPECT_EQ(empty.message, "请输入热点内容代码");
  EXPECT_EQ(empty.control, "map热点源码编辑框");
}

// Pairing goes by position: the second path of the slices takes the second path of the picture
// space. An empty path still uses up its position, so b.jpg gets 2.jpg and not 1.jpg. A path
// broken by a line end is no match at all and uses none, so c.jpg gets the first picture. In the
// third case the address put in first contains "1.jpg", which is also the second slice's path;
// replacing by text over the whole code would damage it.
TEST(SliceImageSwap, PairsPathsInOrder) {
  struct Case {
    const char* name;
    const char* slices;
    const char* space;
    const char* expected;
  };
  const Case cases[] = {
      {"three slices, two pictures", R"(<img src="images/a.jpg"><img src="images/b.jpg"><img src="images/c.jpg">)",
       R"(<img src="https://img.test/1.jpg"><img src="https://img.test/2.jpg">)",
       R"(<img src="https://img.test/1.jpg"><img src="https://img.test/2.jpg"><img src="images/c.jpg">)"},
      {"an empty path is skipped", R"(<img src=""><img src="images/b.jpg">)",
       R"(<img src="https://img.test/1.jpg"><img src="https://img.test/2.jpg">)",
       R"(<img src=""><img src="https://img.test/2.jpg">)"},
      {"a value put in is never rewritten", R"(<img src="images/a.jpg"><img src="1.jpg">)",
       R"(<img src="https://img.test/1.jpg"><img src="https://img.test/9.jpg">)",
       R"(<img src="https://img.test/1.jpg"><img src="https://img.test/9.jpg">)"},
      {"the pattern is case-sensitive", R"(<img SRC="images/a.jpg">)", R"(<img src="https://img.test/1.jpg">)",
       R"(<img SRC="images/a.jpg">)"},
      {"a path does not cross a line", "<img src=\"a\nb\" src=\"images/c.jpg\">", R"(<img src="x.jpg">)",
       "<img src=\"a\nb\" src=\"x.jpg\">"},
  };
  for (const Case& c : cases) EXPECT_EQ(swapSliceImages(c.slices, c.space), c.expected) << c.name;
}

// The checks run before any pairing, and code without a picture on either side comes back as it
// was.
TEST(SliceImageSwap, ChecksAndWarnings) {
  EXPECT_EQ(swapSliceImageCode("", "x").message, "请输入切片代码");
  EXPECT_EQ(swapSliceImageCode("x", "").control, "图片空间代码编辑框2");
  EXPECT_EQ(swapSliceImageCode("<p>", "<p>").text, "<p>");
  // The warning starts at one hundred occurrences of the images folder, counted without regard to
  // case: 99 in capitals are not enough, and one more in small letters tips it.
  std::string many;
  for (int i = 0; i < 99; ++i) many += "IMAGES/";
  EXPECT_FALSE(manySlices(many));
  EXPECT_TRUE(manySlices(many + "images/"));
}

// The three tools share one signature, so a function pointer in the table can run them all. They
// replace text without looking at what is already there: an area that has the outline style gets
// it a second time. The address case needs the ~ delimiter in its raw strings, because the code
// itself contains a bracket followed by a quote, which would end a plain raw string early.
TEST(ReplacementTables, AsTheToolsGiveThem) {
  struct Case {
    Outcome (*tool)(const std::string&);
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {removeSliceGaps, R"(<td><img src="a.jpg">&nbsp;<embed src="b.swf"></td>)",
       R"(<td valign="top"><img style="display:block;"  src="a.jpg"><embed style="display:block;"  src="b.swf"></td>)"},
      {removeHotspotBorders, R"(<area href="a">)", R"(<area style="outline:none;" href="a">)"},
      {removeHotspotBorders, R"(<area style="outline:none;" href="a">)",
       R"(<area style="outline:none;" style="outline:none;" href="a">)"},
      {repairImageAddressCode, R"~(<img src="https://img.test/a.jpg_.webp"><div style="background:url(//img.test/b.png)">)~",
       R"~(<img src="http://img.test/a.jpg"><div style="background:url(http://img.test/b.png)">)~"},
  };
  for (const Case& c : cases) {
    const Outcome out = c.tool(c.code);
    ASSERT_TRUE(out.delivered()) << c.code;
    EXPECT_EQ(out.text, c.expected);
  }
  EXPECT_EQ(removeSliceGaps("").message, "请输入切片内容");
  EXPECT_EQ(removeHotspotBorders("").message, "请输入热点内容");
  EXPECT_EQ(repairImageAddressCode("").message, "内容不能为空");
}

TEST(SliceUploadPath, FileAddressesOfBothStyles) {
  struct Case {
    const char* folder;
    SliceFolder where;
    PathStyle style;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\Users\\u\\Desktop", SliceFolder::Desktop, PathStyle::Windows, "FILE:///C:\\Users\\u\\Desktop\\images\\"},
      {"C:\\Users\\u\\Desktop\\", SliceFolder::Desktop, PathStyle::Windows, "FILE:///C:\\Users\\u\\Desktop\\images\\"},
      {"D:\\Velmora", SliceFolder::ProgramFolder, PathStyle::Windows, "FILE:///D:\\Velmora\\images\\"},
      {"/home/u/Desktop", SliceFolder::Desktop, PathStyle::Posix, "FILE:///home/u/Desktop/images/"},
      {"/home/u/Desktop/", SliceFolder::Desktop, PathStyle::Posix, "FILE:///home/u/Desktop/images/"},
      {"/opt/velmora/bin", SliceFolder::ProgramFolder, PathStyle::Posix, "FILE:///opt/velmora/bin/images/"},
  };
  for (const Case& c : cases) EXPECT_EQ(sliceFolderAddress(c.folder, c.where, c.style), c.expected) << c.folder;

  // The address already ends in images/, so it takes the place of that part of the path:
  // images/x.jpg must not end up with the folder in it twice.
  const Outcome out =
      sliceUploadPaths(R"(<img src="images/x.jpg"><img src="images/y.jpg">)", "/home/u/Desktop", SliceFolder::Desktop,
                       PathStyle::Posix);
  EXPECT_EQ(out.text, R"(<img src="FILE:///home/u/Desktop/images/x.jpg"><img src="FILE:///home/u/Desktop/images/y.jpg">)");
  EXPECT_EQ(out.message, "复制成功");
  EXPECT_EQ(sliceUploadPaths("", "/x", SliceFolder::Desktop, PathStyle::Posix).message, "请输入切片代码");
}

// The closing link goes after the end of the image's own tag, whatever attributes stand in
// between. Tags are found in either case but keep their spelling, as IMG shows. The two spaces
// before src are expected: one ends the inserted style and the other was in the input.
TEST(SliceLink, TheLinkClosesAfterEachImage) {
  struct Case {
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      // The classic table export: the same bytes as the two plain replacements give.
      {R"(<td><img src="a.jpg" width="790" alt=""></td>)",
       R"(<td><a target="_blank" href="#"><img style="display:block;"  src="a.jpg" width="790" alt=""></a></td>)"},
      {R"(<img src="a.jpg"><br><IMG src=b.jpg />)",
       R"(<a target="_blank" href="#"><img style="display:block;"  src="a.jpg"></a><br>)"
       R"(<a target="_blank" href="#"><IMG style="display:block;"  src=b.jpg /></a>)"},
      {R"(<area alt=""><p>)", R"(<area alt=""><p>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(linkSlices(c.code), c.expected) << c.code;
  // Adjacent pictures: each is linked once and nothing of the input is copied twice.
  std::string ten, linked;
  // Each picture has its own digit, so a picture that was lost, repeated or wrapped twice shows up
  // in the comparison.
  for (int i = 0; i < 10; ++i) {
    ten += "<img src=\"" + std::to_string(i) + ".jpg\">";
    linked += "<a target=\"_blank\" href=\"#\"><img style=\"display:block;\"  src=\"" + std::to_string(i) + ".jpg\"></a>";
  }
  EXPECT_EQ(linkSlices(ten), linked);
  EXPECT_EQ(linkSliceCode("").message, "请输入切片代码");
  EXPECT_EQ(linkSliceCode("<img>").message, "批量添加成功！");
}

// The pre and param tags begin like a paragraph, and the closing map and sup tags end like one. A
// search for "<p" or "p>" alone would break them, so the tag name has to match whole, though in
// either case.
TEST(DescriptionGap, OnlyRealParagraphsBecomeDivs) {
  EXPECT_EQ(paragraphsToDivs("<p>a</p><p class=\"x\">b</P><pre>c</pre><param name=p></map></sup>"),
            "<div>a</div><div class=\"x\">b</div><pre>c</pre><param name=p></map></sup>");
}

// The typed height must reach all three nested frames, while the width stays 790. The content's
// paragraphs become divs on the way in, and the lines end in CR LF.
TEST(DescriptionGap, FillsTheFrame) {
  const Outcome out = descriptionGapCode("1200", "<p>高度</p>", "https://velmora.test/");
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.message, "生成代码并复制成功！快CTRL+V粘贴到店铺吧！");
  EXPECT_EQ(out.text,
            "<div data-title=\"代码来自Velmora装修助手 https://velmora.test/\" style=\"width:790px;height:1200px;\">\r\n"
            "   <div class=\"sn-simple-logo\" style=\"width:790px;height:1200px;left:auto; top:auto;\">\r\n"
            "      <div class=\"sn-simple-logo\" style=\"width:790px;height:1200px;left:auto; top:-1px;\" >\r\n"
            "<div>高度</div>\r\n"
            "      </div>\r\n"
            "   </div>\r\n"
            "</div>\r\n");
  // The address is written into a quoted title attribute, where a bare quote would end the
  // attribute early, so it must not appear as typed.
  EXPECT_EQ(descriptionGapCode("1", "", "a\"b").text.find("a\"b"), std::string::npos);
}
