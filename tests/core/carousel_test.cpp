/*
 * Tests the carousel generator in its general, custom and sidebar forms, from file choice and
 * thumbnail arithmetic to the finished code. Most tests put tiny templates into an in-memory
 * store, so the expected text shows both which file was chosen and what replaced each word. They
 * start from the complete inputs of filled() and change only what the case is about. The test of
 * the built templates reads the configured store instead and looks at the structure of the result.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/template_store.h"
#include "tests/support/memory_templates.h"
#include "tools/layout/carousel.h"

using namespace velmora;
using velmora::test::MemoryTemplates;

namespace {

// Small templates that show each word where it ends up: every file of a tool holds the
// same words, tagged with its own name so the chosen file shows too.
class CarouselStore : public ::testing::Test {
 protected:
  // Writes the same body to all the files of one carousel form, since generation fails if any of
  // them is absent. Calling it again replaces the earlier bodies and restores files that were
  // removed or damaged.
  void writeAll(const CarouselConfig& c, const std::string& body) {
    for (const std::string& f : carouselFiles(c)) store_.set(f, f + "|" + body);
  }
  const MemoryTemplates& store() const { return store_; }

  MemoryTemplates store_;
};

// Style, effect, handles, arrows and fixed layer keep their struct defaults. The tests rely on
// these: thumbnails, scrollx, handles and arrows shown, and no layer.
CarouselInputs filled(int slides = 3) {
  CarouselInputs in;
  in.width = "950";
  in.height = "500";
  in.normalColour = "#ffffff";
  in.activeColour = "#ff0000";
  in.leftArrow = "L.png";
  in.rightArrow = "R.png";
  in.time = "5";
  in.speed = "0.5";
  in.edition = "专业版";
  in.slideCount = slides;
  // All five slides are filled whatever the count, so a generator that went past the count would
  // leave visible traces.
  for (int k = 0; k < 5; ++k) {
    const std::string n = std::to_string(k + 1);
    in.images[k] = "img" + n + ".jpg";
    in.links[k] = "link" + n;
    in.contents[k] = "<p>屏" + n + "</p>";
    in.thumbnails[k] = "t" + n + ".jpg";
  }
  return in;
}

const std::string kGeneralWords =
    "[border-radius:0%][缩略图高度][宽度][高度][正常颜色][激活颜色][偏移值][是否显示控制柄][scrollx]"
    "[是否显示箭头][固定层内容]图片1,链接1;图片2,链接2;图片3,链接3;图片4,链接4;图片5,链接5;"
    "[上一页图片][下一页图片][时间][速度]";

}  // namespace

// The expected values follow 130 × height / width, rounded to a whole number: 130 × 500 / 950 =
// 68.42 gives 68, and 130 × 500 / 1040 = 62.5 gives 63. A width that reads as 0 gives "0" instead
// of a division by zero.
TEST(CarouselMath, ThumbnailHeight) {
  struct Case {
    const char *w, *h, *expected;
  } cases[] = {
      {"950", "500", "68"},   // 68.42
      {"990", "495", "65"},   // exactly 65
      {"1000", "501", "65"},  // 65.13
      {"1000", "505", "66"},  // 65.65
      {"1040", "500", "63"},  // 62.5: halves go up
      {"950.9", "500.9", "68"},  // both truncated first
      {"", "500", "0"},       // a width that reads as 0
      {"宽", "500", "0"},
      {"-1040", "500", "-63"},  // halves away from zero
  };
  for (const Case& c : cases) EXPECT_EQ(thumbnailHeight(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// Dots and squares share the F files and thumbnails have the S files. The sidebar form has one
// file per slide count, so the style does not affect its name.
TEST(CarouselFiles, SlideCountAndStyleChooseTheFile) {
  struct Case {
    const CarouselConfig& config;
    int slides;
    HandleStyle style;
    const char* file;
  } cases[] = {
      {generalCarouselConfig(), 2, HandleStyle::Dots, "通用轮播2F.txt"},
      {generalCarouselConfig(), 3, HandleStyle::Thumbnails, "通用轮播3S.txt"},
      {generalCarouselConfig(), 4, HandleStyle::Squares, "通用轮播4F.txt"},
      {generalCarouselConfig(), 5, HandleStyle::Thumbnails, "通用轮播5S.txt"},
      {customCarouselConfig(), 5, HandleStyle::Squares, "自定义轮播5F.txt"},
      {customCarouselConfig(), 3, HandleStyle::Thumbnails, "自定义轮播3S.txt"},
      {sidebarCarouselConfig(), 3, HandleStyle::Dots, "190侧栏轮播3.txt"},
      {sidebarCarouselConfig(), 5, HandleStyle::Squares, "190侧栏轮播5.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(carouselFile(c.config, c.slides, c.style), c.file);
  // Slide counts 2 to 5 with two letters each make eight names.
  EXPECT_EQ(carouselFiles(generalCarouselConfig()).size(), 8u);
  EXPECT_EQ(carouselFiles(customCarouselConfig()).size(), 8u);
  EXPECT_EQ(carouselFiles(sidebarCarouselConfig()),
            (std::vector<std::string>{"190侧栏轮播2.txt", "190侧栏轮播3.txt", "190侧栏轮播4.txt", "190侧栏轮播5.txt"}));
}

TEST_F(CarouselStore, GeneralFillsEveryWordInOrder) {
  writeAll(generalCarouselConfig(), kGeneralWords);
  // With a width of 950 and the professional edition the offset is half the width, 475. The layer
  // is off, so its word is replaced by nothing, and the thumbnail style leaves the border radius
  // at 0%.
  const Outcome out = generateCarousel(generalCarouselConfig(), filled(3), store());
  ASSERT_TRUE(out.delivered()) << out.message;
  EXPECT_EQ(out.title, "生成轮播并复制成功！");
  EXPECT_EQ(out.message, "快放到店铺看看效果吧！");
  // Thumbnails with three slides: the S file, slides above three left alone.
  EXPECT_EQ(out.text,
            "通用轮播3S.txt|[border-radius:0%][68][950][500][#ffffff][#ff0000][475][black][scrollx]"
            "[black][]img1.jpg,link1;img2.jpg,link2;img3.jpg,link3;图片4,链接4;图片5,链接5;"
            "[L.png][R.png][5][0.5]");
}

TEST_F(CarouselStore, OptionWords) {
  // The effect word stands here twice because both occurrences must change.
  writeAll(generalCarouselConfig(), "[border-radius:0%][偏移值][是否显示控制柄][scrollx scrollx][是否显示箭头]");
  struct Case {
    HandleStyle style;
    CarouselEffect effect;
    bool handles, arrows;
    const char* edition;
    const char* expected;
  } cases[] = {
      {HandleStyle::Dots, CarouselEffect::ScrollX, true, true, "专业版",
       "通用轮播3F.txt|[border-radius:50%][475][black][scrollx scrollx][black]"},
      {HandleStyle::Squares, CarouselEffect::ScrollY, true, false, "天猫版",
       "通用轮播3F.txt|[border-radius:0%][475][black][scrolly scrolly][none]"},
      {HandleStyle::Squares, CarouselEffect::Fade, false, true, "基础版",
       "通用轮播3F.txt|[border-radius:0%][575][none][fade fade][black]"},
      // Hidden handles still take the file from the (disabled) style buttons.
      {HandleStyle::Thumbnails, CarouselEffect::None, false, false, "",
       "通用轮播3S.txt|[border-radius:0%][偏移值][none][none none][none]"},
  };
  // The offset depends on the edition: 950 / 2 = 475 for the professional and Tmall editions, 475
  // + 100 = 575 for the basic one. With an empty edition the word stays in the text.
  for (const Case& c : cases) {
    CarouselInputs in = filled(3);
    in.style = c.style;
    in.effect = c.effect;
    in.showHandles = c.handles;
    in.showArrows = c.arrows;
    in.edition = c.edition;
    EXPECT_EQ(generateCarousel(generalCarouselConfig(), in, store()).text, c.expected) << c.expected;
  }
}

TEST_F(CarouselStore, FixedLayerSides) {
  writeAll(generalCarouselConfig(), "{固定层内容}");
  CarouselInputs in = filled(2);
  in.style = HandleStyle::Dots;
  // The values are on, left, width, height, distance from the middle and content. The content
  // deliberately holds template words, which must come out as typed.
  in.layer = {true, true, "200", "500", "400", "<b>活动时间 速度 图片1</b>"};
  const std::string left = generateCarousel(generalCarouselConfig(), in, store()).text;
  EXPECT_EQ(left,
            "通用轮播2F.txt|{<div class=\"footer-more-trigger mallNav-others sn-simple-logo\" "
            "style=\"width:200px; height:500px;border:0;padding:0;left:auto;z-index:99;top:0px;right:50%;"
            "margin-right:400px;\"><b>活动时间 速度 图片1</b></div>}");
  // The right-hand layer mirrors the left one: it is anchored with left:50% and pushed away by
  // margin-left instead of margin-right.
  in.layer.left = false;
  const std::string right = generateCarousel(generalCarouselConfig(), in, store()).text;
  EXPECT_NE(right.find("right:auto;z-index:99;top:0px;left:50%;margin-left:400px;"), std::string::npos) << right;
  in.layer.on = false;
  EXPECT_EQ(generateCarousel(generalCarouselConfig(), in, store()).text, "通用轮播2F.txt|{}");
}

TEST_F(CarouselStore, UserTextIsNeverRewritten) {
  // One word here is the beginning of another. If the shorter one went first, [是否显示控制柄] would
  // become [none控制柄] instead of [black].
  writeAll(customCarouselConfig(),
           "[是否显示控制柄][是否显示][固定层内容]第一屏内容|第二屏内容|第三屏内容|[时间][速度][宽度]");
  CarouselInputs in = filled(3);
  in.style = HandleStyle::Squares;
  in.showArrows = false;
  in.width = "９９０";  // full width: a number, inserted as typed
  // Each text holds a word that belongs elsewhere in the template. Replacing over text already
  // filled in would, for instance, put the second slide's content inside the first. The two empty
  // entries lie above the slide count and are not asked for.
  in.contents = {"<i>第二屏内容 活动时间</i>", "<i>速度 上一页图片</i>", "<i>是否显示</i>", "", ""};
  in.layer = {true, false, "200", "500", "400", "<u>活动时间</u>"};
  const std::string text = generateCarousel(customCarouselConfig(), in, store()).text;
  EXPECT_NE(text.find("[black][none]"), std::string::npos) << text;  // the longer word first
  EXPECT_NE(text.find("width:200px"), std::string::npos) << text;
  EXPECT_NE(text.find("margin-left:400px"), std::string::npos) << text;
  EXPECT_NE(text.find("<u>活动时间</u></div>"), std::string::npos) << text;
  EXPECT_NE(text.find("<i>第二屏内容 活动时间</i>|<i>速度 上一页图片</i>|<i>是否显示</i>|[5][0.5][９９０]"),
            std::string::npos)
      << text;
}

TEST_F(CarouselStore, CustomThumbnails) {
  // In the custom form the numbered picture words take the thumbnail addresses, because its slides
  // are HTML. The words for slide 4 must survive with a count of three.
  writeAll(customCarouselConfig(), "[border-radius:0%]图片1,图片2,图片3,图片4|[缩略图高度]|第一屏内容,第三屏内容,第四屏内容");
  CarouselInputs in = filled(3);
  // The custom form has its own thumbnail height. At this size 130 × 600 / 1920 = 40.6 would give
  // 41, but 50 is expected.
  in.width = "1920";
  in.height = "600";
  EXPECT_EQ(generateCarousel(customCarouselConfig(), in, store()).text,
            "自定义轮播3S.txt|[border-radius:0%]t1.jpg,t2.jpg,t3.jpg,图片4|[50]|<p>屏1</p>,<p>屏3</p>,第四屏内容");
  writeAll(customCarouselConfig(), "[border-radius:0%]图片1|第一屏内容,第三屏内容,第四屏内容");
  // Without the thumbnail style the picture word is not filled at all, so it stays in the expected
  // text.
  in.style = HandleStyle::Dots;
  in.slideCount = 5;
  in.thumbnails = {};  // not asked for without the thumbnail style
  EXPECT_EQ(generateCarousel(customCarouselConfig(), in, store()).text,
            "自定义轮播5F.txt|[border-radius:50%]图片1|<p>屏1</p>,<p>屏3</p>,<p>屏4</p>");
}

TEST_F(CarouselStore, SidebarRemovesTheOffsetOnlyForFiveSlides) {
  writeAll(sidebarCarouselConfig(), "[偏移值][border-radius:0%][是否显示]");
  for (int n = 2; n <= 5; ++n) {
    CarouselInputs in = filled(n);
    in.style = HandleStyle::Dots;
    // With no edition there is no offset to insert, so the word stays for two to four slides; only
    // with five is it replaced by nothing.
    in.edition = "";
    const std::string expected = "190侧栏轮播" + std::to_string(n) + ".txt|[" + (n == 5 ? "" : "偏移值") +
                                 "][border-radius:50%][black]";
    EXPECT_EQ(generateCarousel(sidebarCarouselConfig(), in, store()).text, expected);
  }
}

TEST_F(CarouselStore, ChecksStopAtTheFirstEmptyField) {
  writeAll(generalCarouselConfig(), "x");
  writeAll(customCarouselConfig(), "x");
  using Edit = void (*)(CarouselInputs&);
  struct Case {
    const CarouselConfig& config;
    // A plain function pointer is enough, because the lambdas capture nothing.
    Edit edit;
    const char* control;
    const char* message;
  } cases[] = {
      {generalCarouselConfig(), [](CarouselInputs& in) { in.width.clear(); in.height.clear(); }, "轮播宽度编辑框", "请输入轮播宽度"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.height.clear(); }, "轮播高度编辑框", "请输入轮播高度"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.normalColour.clear(); }, "正常颜色编辑框1", "请输入控制柄正常颜色值"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.activeColour.clear(); }, "激活颜色编辑框1", "请输入控制柄激活颜色值"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.leftArrow.clear(); }, "左箭头编辑框", "请左箭头图片链接"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.rightArrow.clear(); }, "右箭头编辑框", "请右箭头图片链接"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.time.clear(); }, "轮播时间编辑框", "请轮播时间"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.speed.clear(); in.images[0].clear(); }, "轮播速度编辑框", "请轮播速度"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.layer = {true, true, "", "", "", ""}; in.images[0].clear(); },
       "固定层宽度编辑框", "请输入固定层宽度"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.layer = {true, false, "200", "", "", ""}; }, "固定层距离中间编辑框", "请输入固定层距离中间"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.layer = {true, false, "200", "", "400", ""}; }, "固定层内容编辑框", "请输入固定层内容"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.images[1].clear(); in.links[0].clear(); }, "海报链接编辑框1", "请输入链接1"},
      {generalCarouselConfig(), [](CarouselInputs& in) { in.images[2].clear(); }, "图片地址编辑框3", "请输入图片地址3"},
      {customCarouselConfig(), [](CarouselInputs& in) { in.contents[1].clear(); in.thumbnails[0].clear(); }, "自定义轮播内容编辑框2", "请输入第二屏轮播内容"},
      {customCarouselConfig(), [](CarouselInputs& in) { in.thumbnails[2].clear(); }, "缩略图地址编辑框3", "请输入缩略图地址3"},
  };
  // Several edits clear two fields to show which is checked first. With link 1 and picture 2 both
  // empty, link 1 is reported, so slides are checked one after another. The custom form reports
  // content 2 before thumbnail 1. An empty layer height is passed over: the next complaint is
  // about the distance from the middle.
  for (const Case& c : cases) {
    CarouselInputs in = filled(3);
    c.edit(in);
    const Outcome out = generateCarousel(c.config, in, store());
    EXPECT_EQ(out.kind, Outcome::Kind::Invalid) << c.message;
    EXPECT_EQ(out.control, c.control);
    EXPECT_EQ(out.message, c.message);
  }
  // Slides above the count, and a layer that is off, are not checked.
  CarouselInputs in = filled(2);
  // Index 2 is slide 3 and index 4 is slide 5, both above the count of two.
  in.images[2].clear();
  in.links[4].clear();
  in.layer = {false, true, "", "", "", ""};
  EXPECT_TRUE(generateCarousel(generalCarouselConfig(), in, store()).delivered());
}

TEST_F(CarouselStore, MissingOrDamagedTemplates) {
  writeAll(generalCarouselConfig(), "x");
  // Every file must be there, even one these options would not choose, and that is
  // checked before the slides.
  store_.remove("通用轮播5S.txt");
  CarouselInputs in = filled(2);
  // The empty picture would give Invalid if the slides were looked at first, so the Failed result
  // proves that the files are checked earlier.
  in.images[0].clear();
  Outcome out = generateCarousel(generalCarouselConfig(), in, store());
  EXPECT_EQ(out.kind, Outcome::Kind::Failed);
  EXPECT_EQ(out.message, "通用轮播数据缺失！");

  writeAll(generalCarouselConfig(), "x");
  // This is the file that two slides with the default thumbnail style choose, so here the chosen
  // template itself is unreadable, not merely a neighbour.
  store_.damage("通用轮播2S.txt");
  out = generateCarousel(generalCarouselConfig(), filled(2), store());
  EXPECT_EQ(out.kind, Outcome::Kind::Failed);
  EXPECT_EQ(out.message, "通用轮播数据缺失！");
  EXPECT_TRUE(out.text.empty());

  // Nothing was written for the sidebar and custom forms, so they fail on absent files, each
  // naming itself in the message.
  EXPECT_EQ(generateCarousel(sidebarCarouselConfig(), filled(2), store()).message, "190侧栏轮播数据缺失！");
  EXPECT_EQ(generateCarousel(customCarouselConfig(), filled(2), store()).message, "自定义轮播数据缺失！");
}

// The built templates: every word filled, the widget's markup in place, one slide and one
// handle per slide, whatever the options.
TEST(CarouselTemplates, BuiltFilesAreCompleteCarousels) {
  // The opening of one handle's list item; counting it gives the number of handles.
  const std::string kHandle = "<li style=\"display:inline-block";
  const TemplateStore store = TemplateStore::fromSettings();
  // Short words cover longer ones that contain them: 是否显示 also catches 是否显示控制柄, and 图片 catches all
  // the numbered pictures. None of the inputs used here contains any of them.
  const std::vector<std::string> words = {
      "缩略图高度", "宽度", "高度", "正常颜色", "激活颜色", "偏移值", "是否显示", "固定层", "图片", "链接",
      "上一页", "下一页", "时间", "速度", "第一屏内容", "第五屏内容"};
  for (const CarouselConfig* config : {&generalCarouselConfig(), &customCarouselConfig(), &sidebarCarouselConfig()}) {
    for (int n = 2; n <= 5; ++n) {
      for (HandleStyle style : {HandleStyle::Dots, HandleStyle::Squares, HandleStyle::Thumbnails}) {
        // This form has no separate thumbnail files, so the combination is left out.
        if (style == HandleStyle::Thumbnails && !config->dotSquareAndThumbFiles) continue;
        CarouselInputs in = filled(n);
        in.style = style;
        // An effect other than the template's own word, so that a scrollx left unreplaced can be
        // told from a chosen one.
        in.effect = CarouselEffect::Fade;
        in.layer = {true, true, "200", "500", "400", "<b>layer</b>"};
        const Outcome out = generateCarousel(*config, in, store);
        const std::string where = config->filePrefix + std::to_string(n);
        ASSERT_TRUE(out.delivered()) << where << ": " << out.message;
        const std::string& t = out.text;
        for (const std::string& w : words) EXPECT_EQ(t.find(w), std::string::npos) << where << " keeps " << w;
        EXPECT_NE(t.find("class=\"J_TWidget\" data-widget-type=\"Carousel\""), std::string::npos) << where;
        EXPECT_NE(t.find("'effect':'fade'"), std::string::npos) << where;
        EXPECT_NE(t.find("'duration':0.5,'interval':5"), std::string::npos) << where;
        EXPECT_EQ(t.find("scrollx"), std::string::npos) << where;
        if (style != HandleStyle::Thumbnails) {
          // Compares two truth values: the 0% radius must be gone for dots and still present for
          // squares. Thumbnails are left out of the check.
          EXPECT_EQ(t.find("border-radius:0%") == std::string::npos, style == HandleStyle::Dots) << where;
        }
        for (int k = 1; k <= 5; ++k) {
          const std::string n1 = std::to_string(k);
          const std::string slide = config->slides == SlideKind::Html ? "<p>屏" + n1 + "</p>" : "img" + n1 + ".jpg";
          // Tests both directions at once: slides up to the count must appear and those above it
          // must not, although filled() supplied all five.
          EXPECT_EQ(t.find(slide) != std::string::npos, k <= n) << where << " slide " << k;
        }
        int handles = 0;
        for (auto at = t.find(kHandle); at != std::string::npos; at = t.find(kHandle, at + 1)) ++handles;
        EXPECT_EQ(handles, n) << where;
        EXPECT_EQ(t.find("<b>layer</b>") != std::string::npos, config->fixedLayer) << where;
        // The page-level rule names this generation's classes, and so do the widget's
        // configuration and its navigation list.
        std::smatch m;
        // The classes end in a hyphen and six letters or digits, which is why the last seven
        // characters are compared below.
        const std::regex rule("^<style>\\.(velmora-[a-z]+-nav-[a-zA-Z0-9]{6}) \\.(velmora-[a-z]+-on-[a-zA-Z0-9]{6})\\{");
        ASSERT_TRUE(std::regex_search(t, m, rule)) << where;
        // The match only points into the text, so the names are copied out before they are joined
        // into search strings.
        const std::string nav = m[1], on = m[2];
        EXPECT_EQ(nav.substr(nav.size() - 7), on.substr(on.size() - 7)) << where;
        EXPECT_NE(t.find("'navCls':'" + nav + "'"), std::string::npos) << where;
        EXPECT_NE(t.find("'activeTriggerCls':'" + on + "'"), std::string::npos) << where;
        EXPECT_NE(t.find("<ul class=\"" + nav + " "), std::string::npos) << where;
        // A full-width carousel's middle box has no width of its own.
        const std::size_t middle = t.find("left:50%;top:auto;");
        EXPECT_EQ(middle != std::string::npos, config->offset == OffsetRule::Edition) << where;
        if (middle != std::string::npos) {
          // Cuts from the marker to the closing quote, so that the width is looked for in this one
          // style attribute and not elsewhere in the code.
          const std::string style = t.substr(middle, t.find('"', middle) - middle);
          EXPECT_NE(style.find("width:0;"), std::string::npos) << where << ": " << style;
        }
      }
    }
  }
}

TEST_F(CarouselStore, EveryGenerationGetsItsOwnClassSuffix) {
  writeAll(generalCarouselConfig(), ".nav类名后缀 .on类名后缀|'navCls':'nav类名后缀'|类名后缀");
  // The back-references demand the same suffix in all four places. Its shape is a hyphen, three
  // letters in lower, upper, lower case and three digits, such as -aBc123.
  const std::regex shape("通用轮播3S\\.txt\\|\\.nav(-[a-z][A-Z][a-z][0-9]{3}) \\.on\\1\\|'navCls':'nav\\1'\\|\\1");
  std::set<std::string> suffixes;
  for (int run = 0; run < 20; ++run) {
    const std::string text = generateCarousel(generalCarouselConfig(), filled(3), store()).text;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, shape)) << text;
    suffixes.insert(m[1]);
  }
  // The shape allows 26 × 26 × 26 × 1000 = 17,576,000 suffixes, so a repeat among 20 even draws is
  // very unlikely, though not impossible.
  EXPECT_EQ(suffixes.size(), 20u);
  // A user's text holding the word keeps it.
  CarouselInputs in = filled(3);
  in.images[0] = "类名后缀.jpg";
  writeAll(generalCarouselConfig(), "图片1");
  EXPECT_EQ(generateCarousel(generalCarouselConfig(), in, store()).text, "通用轮播3S.txt|类名后缀.jpg");
}
