// The effect generators: full-width geometry, first-occurrence blocks, literal swaps,
// the frame cut and the carousel cut, item ids from pages, and the shipped templates.
#include <gtest/gtest.h>

#include "tests/support/memory_templates.h"

#include <map>
#include <regex>
#include <set>

#include "core/extraction.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "tests/support/server/effect_fixtures.h"
#include "tools/widgets/auto_float.h"
#include "tools/widgets/barrage_poster.h"
#include "tools/widgets/flash_pendant.h"
#include "tools/widgets/frame_animation.h"
#include "tools/widgets/full_screen_scroll.h"
#include "tools/widgets/hover_switch.h"
#include "tools/widgets/multi_layer_ease.h"
#include "tools/widgets/qr_popup.h"
#include "tools/widgets/rotating_view.h"

using namespace velmora;
using MemoryStore = velmora::test::MemoryTemplates;

namespace {

// Templates held in memory; a name mapped to nullopt exists but fails its check.

using SourceStore = velmora::test::ReadableTemplates;

// Counts matches that don't overlap, because the search resumes after the whole word: "aa" is
// found once in "aaa". The word must not be empty, since the search advances by its length.
int count(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
  return n;
}

// The five words every page-wide tool fills. As a template of its own it turns the result into a
// readable row such as 1920|600|20|580|960.
const char* const kGeometry = "宽度|高度|上间距|下间距|偏移值";

BarragePosterInputs barrage() {
  BarragePosterInputs in;
  in.width = "1920";
  in.height = "600";
  in.edition = "专业版";
  in.spacing = "10";
  in.direction = "从左到右";
  in.background = "bg.jpg";
  for (int k = 0; k < kBarrageLines; ++k) {
    in.texts[k] = "t" + std::to_string(k + 1);
    in.sizes[k] = "s" + std::to_string(k + 1);
    in.colours[k] = "c" + std::to_string(k + 1);
    in.speeds[k] = "v" + std::to_string(k + 1);
  }
  return in;
}

FrameAnimationInputs frames(std::string pictures = "a.jpg\nb.jpg\nc.jpg") {
  // Filled by position: width, height, edition, spacing, speed, pause on hover, link, pictures.
  // Most are strings, so reordering the struct's fields would still compile while moving values
  // into the wrong ones.
  return {"1920", "742", "专业版", "10", "5", false, "https://shop.example/", std::move(pictures)};
}

FullScreenScrollInputs scroll() {
  // Also by position; the "4" is the speed, and the last value asks for a new window.
  return {"1920", "500", "专业版", "10", "4", "从左到右", "bg.jpg", "top.png", "https://shop.example/", true};
}

FlashPendantInputs flash() { return {"1920", "600", "专业版", "10", "poster.jpg", "https://shop.example/", 0, false}; }

AutoFloatInputs floats() {
  // Width and the floating switch stay at the type's own defaults; the test that is about them
  // sets both.
  AutoFloatInputs in;
  in.height = "400";
  in.time = "2";
  for (int k = 0; k < 5; ++k) in.pictures[k] = "p" + std::to_string(k + 1), in.links[k] = "l" + std::to_string(k + 1);
  return in;
}

RotateViewInputs view(std::string width = "990") {
  RotateViewInputs in;
  in.width = std::move(width);
  in.height = "500";
  in.link = "#";
  // The seven pictures belong to the seven strips into which the view's width is divided.
  for (int k = 0; k < 7; ++k) in.pictures[k] = "a" + std::to_string(k + 1);
  return in;
}

HoverSwitchInputs hover() {
  // Width and autoplay are left at their defaults. The autoplay test relies on the latter being
  // off.
  HoverSwitchInputs in;
  in.height = "400";
  in.edition = "天猫版";
  in.topEdge = "edge.png";
  for (int k = 0; k < 6; ++k) in.pictures[k] = "p" + std::to_string(k + 1), in.links[k] = "l" + std::to_string(k + 1);
  return in;
}

MultiLayerEaseInputs layers() {
  return {"1920", "830", "专业版", "10", "https://shop.example/", "bg.jpg", {"one.png", "two.png", "three.png"}};
}

QrPopupInputs qr() { return {{"p1", "p2", "p3"}, {"11", "22", "33"}, {"9.9", "19", "29"}}; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Full-width geometry, shared by the five page-wide tools

TEST(EffectGeometry, EditionsWidthsAndSpacingInEveryFullWidthTool) {
  // The lower gap is height minus spacing: 600 - 20 = 580. The offset is half the width without
  // its fraction, so 1920 and 1921 both give 960, and 基础版 adds 100 for 1060. A height of 600.9 is
  // written as typed but counts as 600 in the gap. Full-width digits are understood in the sums
  // and still written as typed.
  struct Case {
    const char* width;
    const char* height;
    const char* spacing;
    const char* edition;
    const char* want;
  };
  const Case cases[] = {
      {"1920", "600", "20", "专业版", "1920|600|20|580|960"},
      {"1920", "600", "20", "天猫版", "1920|600|20|580|960"},
      {"1920", "600", "20", "基础版", "1920|600|20|580|1060"},
      {"1921", "600", "20", "专业版", "1921|600|20|580|960"},
      {"1921", "600", "20", "基础版", "1921|600|20|580|1060"},
      {"1920", "600", "15", "天猫版", "1920|600|15|585|960"},   // "自定义" with 15 typed
      {"1920", "600.9", "0", "专业版", "1920|600.9|0|600|960"},
      {"１９２０", "６００", "20", "专业版", "１９２０|６００|20|580|960"},  // full width, as typed
  };
  // The five generators take different input types; wrapping each in a function with one signature
  // lets a single table of cases run through all of them.
  struct Tool {
    const char* file;
    std::function<Outcome(const Case&, const TemplateSource&)> run;
  };
  const Tool tools[] = {
      {"全屏弹幕特效.txt",
       [](const Case& c, const TemplateSource& s) {
         // Starts from a valid sample and overrides only the four geometry fields, so a refusal
         // can't come from any other field.
         auto in = barrage();
         in.width = c.width, in.height = c.height, in.spacing = c.spacing, in.edition = c.edition;
         return generateBarragePoster(in, s);
       }},
      {"逐帧循环动画.txt",
       [](const Case& c, const TemplateSource& s) {
         auto in = frames();
         in.width = c.width, in.height = c.height, in.spacing = c.spacing, in.edition = c.edition;
         // The last argument is the time stamp, passed in so that the result doesn't depend on the
         // clock.
         return generateFrameAnimation(in, s, "1700000000000");
       }},
      {"全屏透明滚动.txt",
       [](const Case& c, const TemplateSource& s) {
         auto in = scroll();
         in.width = c.width, in.height = c.height, in.spacing = c.spacing, in.edition = c.edition;
         return generateFullScreenScroll(in, s);
       }},
      {"全屏FLASH海报.txt",
       [](const Case& c, const TemplateSource& s) {
         auto in = flash();
         in.width = c.width, in.height = c.height, in.spacing = c.spacing, in.edition = c.edition;
         return generateFlashPendant(in, s);
       }},
      {"鼠滑多层缓动.txt",
       [](const Case& c, const TemplateSource& s) {
         auto in = layers();
         in.width = c.width, in.height = c.height, in.spacing = c.spacing, in.edition = c.edition;
         return generateMultiLayerEase(in, s);
       }},
  };
  for (const Tool& t : tools) {
    MemoryStore store;
    // Nothing but the geometry words is in the template, so the result can be compared whole.
    store.put(t.file, kGeometry);
    for (const Case& c : cases) {
      const Outcome out = t.run(c, store);
      // Stops the test at the first refusal, as comparing text would say nothing more.
      ASSERT_TRUE(out.delivered()) << t.file << " " << out.message;
      EXPECT_EQ(out.text, c.want) << t.file << " " << c.width << " " << c.edition << " " << c.spacing;
    }
    // A size that reads as no number stops every one of them, naming the field.
    const Outcome refused = t.run(Case{"1920", "abc", "20", "专业版", ""}, store);
    EXPECT_EQ(refused.kind, Outcome::Kind::Invalid) << t.file;
    // The control is the name of the field to return to, and all five tools must agree on it as
    // well as on the message.
    EXPECT_EQ(refused.control, "高度编辑框") << t.file;
    EXPECT_EQ(refused.message, "请输入有效的数字：高度") << t.file;
  }
}

TEST(EffectGeometry, HoverSwitchWritesOnlyHeightAndOffset) {
  MemoryStore store;
  // The bare 宽度 has to stay as it is, although 模块宽度 and 图片宽度 contain it and are filled.
  store.put("鼠滑交互轮播.txt", "高度|偏移值|宽度|模块宽度|图片宽度");
  // The block and its pictures fit the edition's column, or a narrower typed width.
  struct Case { const char* edition; const char* width; const char* want; };
  // A typed 990 is held to the 950 column outside 天猫版. The offset is half the resulting width: 990
  // gives 495, 950 gives 475 and 800 gives 400, with 100 more for 基础版, hence 575. An empty width
  // takes the column itself.
  for (const Case c : {Case{"天猫版", "990", "400|495|宽度|990|320"}, Case{"专业版", "990", "400|475|宽度|950|309"},
                       Case{"基础版", "990", "400|575|宽度|950|309"}, Case{"天猫版", "800", "400|400|宽度|800|259"},
                       Case{"天猫版", "", "400|495|宽度|990|320"}}) {
    auto in = hover();
    in.edition = c.edition;
    in.width = c.width;
    EXPECT_EQ(generateHoverSwitch(in, store).text, c.want) << c.edition << " " << c.width;
  }
}

// ---------------------------------------------------------------------------------------
// Barrage poster

TEST(BarragePoster, BlocksInOrderAndUserTextsUntouched) {
  MemoryStore store;
  // The picture word stands here twice to show that just the first is filled; the second must
  // remain in the result.
  std::string tpl = "背景图片地址|背景图片地址|滚动方向";
  // The blocks are identical, so a value can reach its line only by the order in which the blocks
  // are filled.
  for (int k = 0; k < kBarrageLines; ++k) tpl += "\n[滚动文本/滚动速度/文本颜色/字体大小]";
  store.put("全屏弹幕特效.txt", tpl);

  auto in = barrage();
  in.texts[0] = "a   b";           // three blanks
  in.texts[1] = "全\u3000角";       // ideographic space stays
  // If a fill looked for the first 滚动速度 in the whole text after this went in, it would hit the
  // user's words, and the values of the following lines would slip by one.
  in.texts[2] = "快看滚动速度和字体大小";  // holds later words
  in.direction = "从右到左";
  const Outcome out = generateBarragePoster(in, store);
  ASSERT_TRUE(out.delivered());
  const std::string& t = out.text;
  EXPECT_EQ(t.substr(0, t.find('\n')), "bg.jpg|背景图片地址|left");  // the first only
  // Each ordinary blank becomes its own &nbsp;, so a run of three keeps its width in HTML.
  EXPECT_NE(t.find("[a&nbsp;&nbsp;&nbsp;b/v1/c1/s1]"), std::string::npos);
  EXPECT_NE(t.find("[全\u3000角/v2/c2/s2]"), std::string::npos);
  EXPECT_NE(t.find("[快看滚动速度和字体大小/v3/c3/s3]"), std::string::npos);
  EXPECT_NE(t.find("[t16/v16/c16/s16]"), std::string::npos);  // still block 16
  // The direction names where the text moves to: 从右到左 is written as left, 从左到右 as right.
  in.direction = "从左到右";
  EXPECT_NE(generateBarragePoster(in, store).text.find("|right"), std::string::npos);
}

TEST(BarragePoster, EmptyFieldsFillEmptyAndMissingTemplateStops) {
  MemoryStore store;
  // One block with a single word, while the inputs carry values for every line: values that find
  // no place are no error.
  store.put("全屏弹幕特效.txt", "[滚动文本]");
  auto in = barrage();
  in.texts[0].clear();
  EXPECT_EQ(generateBarragePoster(in, store).text, "[]");
  // A store with no files is a failure of the data, not of the input, hence Failed rather than
  // Invalid.
  const Outcome missing = generateBarragePoster(in, MemoryStore());
  EXPECT_EQ(missing.kind, Outcome::Kind::Failed);
  EXPECT_EQ(missing.message, "全屏弹幕特效代码数据缺失！");
}

TEST(BarragePoster, RandomValuesStayInRangeAndPattern) {
  std::set<std::string> sizes, speeds;
  // The draws are repeated because the checks at the end want every value of both ranges to have
  // turned up at least once.
  for (int round = 0; round < 40; ++round) {
    for (const std::string& s : randomBarrageSizes()) {
      EXPECT_GE(std::stoi(s), 12);
      EXPECT_LE(std::stoi(s), 22);
      sizes.insert(s);
    }
    for (const std::string& s : randomBarrageSpeeds()) {
      EXPECT_GE(std::stoi(s), 8);
      EXPECT_LE(std::stoi(s), 25);
      speeds.insert(s);
    }
    const auto colours = randomBarrageColours();
    // The pattern function counts lines from 1, the array of colours from 0.
    for (int k = 1; k <= kBarrageLines; ++k) {
      const std::string& c = colours[k - 1];
      ASSERT_EQ(c.size(), 7u);
      EXPECT_EQ(c[0], '#');
      const std::string pattern = barrageColourPattern(k);
      for (int i = 0; i < 6; ++i) {
        // Position i of the pattern describes character i + 1, as the # comes first. L stands for
        // a letter from a to f, anything else for a digit, so LLLDDD fits a colour like #abc123.
        if (pattern[i] == 'L') EXPECT_TRUE(c[i + 1] >= 'a' && c[i + 1] <= 'f') << c << " line " << k;
        else EXPECT_TRUE(c[i + 1] >= '0' && c[i + 1] <= '9') << c << " line " << k;
      }
    }
  }
  // Both ends are reached: the ranges are closed.
  EXPECT_EQ(sizes.size(), 11u);
  // 8 to 25 with both ends is 25 - 8 + 1 = 18 values, just as 12 to 22 makes the 11 sizes.
  EXPECT_EQ(speeds.size(), 18u);
  EXPECT_STREQ(barrageColourPattern(5), "LLLDDD");
  EXPECT_STREQ(barrageColourPattern(7), "LDDDLL");
  EXPECT_STREQ(barrageColourPattern(15), "LDLLDD");
}

// ---------------------------------------------------------------------------------------
// Frame animation

TEST(FrameAnimation, SpeedIsOneDigit) {
  // Accepted is one digit from 1 to 9. A full-width ５ comes back as a plain 5, while a leading
  // blank is refused, not trimmed, and 10 is refused, not cut to 1.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"5", "5"}, {"1", "1"}, {"9", "9"}, {"５", "5"}, {"0", std::nullopt}, {"10", std::nullopt},
      {"1.5", std::nullopt}, {"", std::nullopt}, {"a", std::nullopt}, {" 5", std::nullopt}, {"-3", std::nullopt}};
  // Comparing with the optional covers both outcomes: nullopt equals only a refusal.
  for (const auto& [typed, want] : cases) EXPECT_EQ(frameSpeed(typed), want) << typed;
}

TEST(FrameAnimation, ChecksInOrder) {
  MemoryStore store;
  // The template is there, whatever its text, so a refusal in this test can come only from the
  // inputs.
  store.put("逐帧循环动画.txt", "x");
  struct Case {
    FrameAnimationInputs in;
    const char* control;
    const char* message;
  };
  // Returns the valid sample with one change applied. Each case thus has a single faulty field,
  // and the control and message can be tied to it.
  auto with = [](auto change) {
    auto in = frames();
    change(in);
    return in;
  };
  const Case cases[] = {
      {with([](auto& in) { in.width.clear(); }), "宽度编辑框", "请输入宽度"},
      {with([](auto& in) { in.height.clear(); }), "高度编辑框", "请输入高度"},
      {with([](auto& in) { in.speed.clear(); }), "速度编辑框", "请输入1-9的整数！"},
      {with([](auto& in) { in.speed = "10"; }), "速度编辑框", "请输入1-9的整数！"},
      {with([](auto& in) { in.link.clear(); }), "点击地址编辑框", "请输入点击链接地址"},
      {with([](auto& in) { in.pictures = "\n  \r\n\n"; }), "图片列表编辑框", "请输入图片列表内容"},
  };
  for (const Case& c : cases) {
    // An empty speed and one out of range give the same message. A picture list of nothing but
    // blanks and line breaks counts as empty.
    const Outcome out = generateFrameAnimation(c.in, store, "1");
    EXPECT_EQ(out.kind, Outcome::Kind::Invalid) << c.message;
    EXPECT_EQ(out.control, c.control);
    EXPECT_EQ(out.message, c.message);
  }
}

TEST(FrameAnimation, ThreeFramesFromTheShippedTemplate) {
  // The same three frames with LF, with CR LF and an empty line, and with blank lines around and
  // between them; all must give one result.
  for (const char* list : {"a.jpg\nb.jpg\nc.jpg", "a.jpg\r\n\r\nb.jpg\r\nc.jpg\r\n", "\na.jpg\n  \nb.jpg\nc.jpg\n\n"}) {
    const Outcome out = generateFrameAnimation(frames(list), SourceStore(), "1700000000123");
    ASSERT_TRUE(out.delivered()) << out.message;
    const std::string& t = out.text;
    // The shipped template has room for 100 frames, so three items mean that the other 97 were cut
    // out and not merely filled with nothing. The checks for 图片 and url() further down confirm it.
    EXPECT_EQ(count(t, "<li "), 3);
    // Only the first frame starts visible; the others start hidden.
    EXPECT_EQ(count(t, "display: block; background: url(a.jpg)"), 1);
    EXPECT_EQ(count(t, "display: none; background: url(b.jpg)"), 1);
    EXPECT_EQ(count(t, "url(c.jpg)"), 1);
    EXPECT_EQ(t.find("图片"), std::string::npos);
    EXPECT_EQ(t.find("url()"), std::string::npos);
    // The speed is written behind "0.0", so 5 becomes 0.05 for both duration and interval.
    EXPECT_NE(t.find("'duration':'0.05','interval':'0.05'"), std::string::npos);
    // Half of 1920 is 960, and the spacing of 10 becomes a negative top.
    EXPECT_NE(t.find("top:-10px;left:-960px;"), std::string::npos);  // the gap carries its unit
    EXPECT_NE(t.find("data-time=\"1700000000123\""), std::string::npos);
    EXPECT_NE(t.find("display:block;z-index:99"), std::string::npos);
    EXPECT_NE(t.find("\r\n"), std::string::npos);  // the template keeps CR LF
  }
  auto paused = frames();
  paused.pauseOnHover = true;
  // The digit is typed full-width here, yet the script needs a plain 9, because a full-width one
  // isn't a number in JavaScript.
  paused.speed = "９";
  const std::string t = generateFrameAnimation(paused, SourceStore(), "1").text;
  // The element that reads display:block without pausing is switched to none when pausing on hover
  // is asked for.
  EXPECT_NE(t.find("display:none;z-index:99"), std::string::npos);
  EXPECT_NE(t.find("'interval':'0.09'"), std::string::npos);  // written half-width
}

TEST(FrameAnimation, AHundredFramesAtMost) {
  std::string list;
  // Five more than the template has room for. The surplus is dropped without an error, and frame
  // 100 must be the last one kept.
  for (int i = 1; i <= 105; ++i) list += "f" + std::to_string(i) + ".jpg\n";
  const std::string t = generateFrameAnimation(frames(list), SourceStore(), "1").text;
  EXPECT_EQ(count(t, "<li "), 100);
  EXPECT_NE(t.find("url(f100.jpg)"), std::string::npos);
  EXPECT_EQ(t.find("url(f101.jpg)"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Full-screen scroll, Flash pendant

TEST(FullScreenScroll, NewWindowAndDirection) {
  MemoryStore store;
  store.put("全屏透明滚动.txt", "<a href=\"点击链接地址\" target=\"_blank\">|滚动方向|滚动速度");
  auto in = scroll();
  // The address contains _blank itself. When the target changes to _self, the address must keep
  // its own, so the swap may touch only the template's word.
  in.link = "https://x.example/?_blank";
  EXPECT_EQ(generateFullScreenScroll(in, store).text, "<a href=\"https://x.example/?_blank\" target=\"_blank\">|right|4");
  in.newWindow = false;
  in.direction = "从右到左";
  EXPECT_EQ(generateFullScreenScroll(in, store).text, "<a href=\"https://x.example/?_blank\" target=\"_self\">|left|4");
  // The address and size are still valid, so the refusal names the picture field alone.
  in.picture.clear();
  const Outcome bad = generateFullScreenScroll(in, store);
  EXPECT_EQ(bad.control, "顶层透明图片编辑框");
  EXPECT_EQ(bad.message, "请输入顶层透明图片");
}

TEST(FlashPendant, CarouselCutAndDamagedTemplate) {
  auto in = flash();
  // Asks for the link element alone, for pasting into the shop's own carousel, instead of the
  // full-width block around it.
  in.carouselOnly = true;
  const Outcome out = generateFlashPendant(in, SourceStore());
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.title, "复制成功！");
  EXPECT_EQ(out.message, "将代码粘贴到自定义轮播功能吧！");
  // The cut must run exactly from the opening of the link to its end. Start, last four characters
  // and a single closing tag are checked apart, as each could go wrong alone.
  EXPECT_EQ(out.text.rfind("<a href=\"https://shop.example/\"", 0), 0u);
  EXPECT_EQ(out.text.substr(out.text.size() - 4), "</a>");
  EXPECT_EQ(count(out.text, "</a>"), 1);
  // The pendant is repeated four times inside the link, and the cut must keep all of them.
  EXPECT_EQ(count(out.text, "<embed "), 4);

  in.carouselOnly = false;
  const Outcome whole = generateFlashPendant(in, SourceStore());
  EXPECT_EQ(whole.message, "将代码粘贴到自定义模块吧！");
  EXPECT_EQ(whole.text.rfind("<div class=\"velmora\"", 0), 0u);
  // The host is read from the settings and not written out, so the test holds when the setting
  // changes.
  EXPECT_NE(whole.text.find("src=\"https://" + settings().host("flash_static_host") + "/tfscom/T1lmk2Fk8bXXXtxVjX.swf\""),
            std::string::npos);

  // A damaged file, or one without the link element, never copies "<a</a>".
  in.carouselOnly = true;
  // The first is a file that fails its check, the second a readable file with no link to cut out.
  // Both must be reported as missing data.
  for (auto text : {std::optional<std::string>(), std::optional<std::string>("宽度 高度")}) {
    MemoryStore store;
    store.put("全屏FLASH海报.txt", text);
    const Outcome o = generateFlashPendant(in, store);
    EXPECT_EQ(o.kind, Outcome::Kind::Failed);
    EXPECT_EQ(o.message, "全屏FLASH海报数据缺失！");
  }
  in.height.clear();
  EXPECT_EQ(generateFlashPendant(in, SourceStore()).message, "请输入高度");
}

// ---------------------------------------------------------------------------------------
// Auto float, rotating view, hover switch, multi-layer ease

TEST(AutoFloat, WidthMarkerAndBoolean) {
  MemoryStore store;
  // The offset appears with and without its unit, and the two differ at width 750: the form with
  // px becomes auto, while the bare -505 stays. At 950 both turn into 475, half the width.
  store.put("自动上下浮动.txt", "w:浮动宽度 m:-505px n:-505 a:false|浮动高度|停留时间|浮动图片5|浮动链接5");
  struct Case {
    const char* width;
    bool autoFloat;
    const char* want;
  };
  const Case cases[] = {
      {"950", true, "w:950 m:-475px n:-475 a:true|400|2|p5|l5"},
      {"750", true, "w:750 m:auto n:-505 a:true|400|2|p5|l5"},
      {"950", false, "w:950 m:-475px n:-475 a:false|400|2|p5|l5"},
  };
  for (const Case& c : cases) {
    auto in = floats();
    in.width = c.width;
    // The template holds false, so both settings are tested: one must replace the word, the other
    // must leave it.
    in.autoFloat = c.autoFloat;
    const Outcome out = generateAutoFloat(in, store);
    EXPECT_EQ(out.text, c.want);
    EXPECT_EQ(out.title, "生成并复制成功！");
    EXPECT_EQ(out.message, "放到店铺看看吧！\r\n注意:此效果仅限淘宝！");
  }
  auto in = floats();
  // The array counts from 0 and the message from 1, so index 2 is reported as link 3.
  in.links[2].clear();
  EXPECT_EQ(generateAutoFloat(in, store).message, "请输入链接地址3");
}

TEST(RotateView, OffsetAndStripWidth) {
  MemoryStore store;
  store.put("鼠滑旋转视图.txt", "视图宽度|偏移值|触点宽度|图片地址7");
  // The offset is half the width and the strip a seventh, both without fractions: 990 / 7 = 141.4
  // gives 141, and 950 / 7 = 135.7 gives 135, so it is cut and not rounded.
  for (auto [width, want] : {std::pair{"990", "990|495|141|a7"}, {"950", "950|475|135|a7"},
                             {"790", "790|395|112|a7"}, {"750", "750|375|107|a7"}})
    EXPECT_EQ(generateRotateView(view(width), store).text, want);
}

TEST(HoverSwitch, CaptionsAndAutoplay) {
  // The caption's picture width is the same 320 for both groups; only the height follows what was
  // typed.
  EXPECT_EQ(hoverGroupCaption(1, "400"), "第一组 图片（320x400)");
  EXPECT_EQ(hoverGroupCaption(2, "400"), "第二组 图片（320x400)");
  MemoryStore store;
  store.put("鼠滑交互轮播.txt", "自动播放|图片6|链接6|顶边");
  auto in = hover();
  // The switch is written as the word false, not left empty, because the script reads it as a
  // value.
  EXPECT_EQ(generateHoverSwitch(in, store).text, "false|p6|l6|edge.png");
  in.autoplay = true;
  EXPECT_EQ(generateHoverSwitch(in, store).text, "true|p6|l6|edge.png");
  in.height.clear();
  EXPECT_EQ(generateHoverSwitch(in, store).message, "请输入高度");
}

TEST(MultiLayerEase, LayersMayBeLeftEmptyButNotAll) {
  MemoryStore store;
  store.put("鼠滑多层缓动.txt", "[图片层1][图片层2][图片层3]");
  auto in = layers();
  // An empty layer is filled with nothing, so that its word doesn't stay behind in the result.
  in.layers = {"", "", "three.png"};
  const Outcome one = generateMultiLayerEase(in, store);
  EXPECT_TRUE(one.delivered());
  EXPECT_EQ(one.text, "[][][three.png]");
  in.layers = {"", "", ""};
  const Outcome none = generateMultiLayerEase(in, store);
  EXPECT_EQ(none.kind, Outcome::Kind::Invalid);
  EXPECT_EQ(none.message, "至少输入一张图片层哦！");
  // When all the layers are empty none is more at fault than another, and the first field is
  // named.
  EXPECT_EQ(none.control, "图片层一编辑框");
}

// ---------------------------------------------------------------------------------------
// QR pop-up

TEST(QrPopup, ItemIdMustBeDigits) {
  // The id must be digits from quote to quote. 12a45 is refused as a whole and not shortened to
  // 12, and markup around a digit is refused too.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"x itemId:\"12345\",sellerId:\"9\"", "12345"},
      {"itemId:\"\",sellerId", std::nullopt},
      {"itemId:\"12a45\",sellerId", std::nullopt},
      {"itemId:\"<b>1</b>\",sellerId", std::nullopt},
      {"no id here", std::nullopt},
  };
  for (const auto& [page, want] : cases) EXPECT_EQ(itemIdFromPage(page), want) << page;
}

TEST(QrPopup, FetchesThreePagesAndNamesTheFirstFailure) {
  test::FixtureServer server;
  // The pages have to be registered before the first fetch below.
  test::serveEffectItems(server);
  const Extraction extraction(HttpClient(server.settingsFor({})), nullptr);
  const QrItemIds ok = fetchQrItemIds(extraction, {server.url("/item.htm?id=12345"), server.url("/item.htm?id=2"),
                                                   server.url("/item.htm?id=3")});
  // 0 stands for no failure; otherwise the value is the number of the item, counted from 1.
  EXPECT_EQ(ok.failed, 0);
  EXPECT_EQ(ok.ids, (std::array<std::string, 3>{"12345", "2", "3"}));

  const QrItemIds noId = fetchQrItemIds(extraction, {server.url("/item.htm?id=1"), server.url("/item.htm?id=none"),
                                                     server.url("/item.htm?id=3")});
  // The first page is fine and the second has no usable id, so the answer is 2, the number that
  // the message then shows to the user.
  EXPECT_EQ(noId.failed, 2);
  EXPECT_EQ(qrItemFailure(noId.failed), "第2个宝贝ID获取失败，请检查宝贝地址！");
  const QrItemIds gone = fetchQrItemIds(extraction, {server.url("/status/404"), server.url("/item.htm?id=2"),
                                                     server.url("/item.htm?id=3")});
  // A page that can't be fetched is treated like one without an id.
  EXPECT_EQ(gone.failed, 1);
}

TEST(QrPopup, FillsIdsNamesAndQrService) {
  // The names are passed in, so their places in the result can be counted. Three are needed, one
  // for each item.
  const std::vector<std::string> names = {"velmora_tanchu_aBc123", "velmora_tanchu_dEf456", "velmora_tanchu_gHi789"};
  const Outcome out = generateQrPopup(qr(), SourceStore(), names);
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.message, "复制成功");
  const std::string& t = out.text;
  // Each name must appear as often as its word does in the template, which is three times; fewer
  // would leave a trigger and its popup unconnected.
  for (const std::string& n : names) EXPECT_EQ(count(t, n), 3) << n;
  // The middle item is checked: its id 22 must land in the picture address, with the host taken
  // from the settings.
  EXPECT_NE(t.find("https://" + settings().host("QRHOST") + "/img?v=1&type=bi&item_id=22&w=200&h=200"), std::string::npos);
  EXPECT_NE(t.find("￥29"), std::string::npos);
  EXPECT_EQ(generateQrPopup(qr(), MemoryStore(), names).message, "鼠滑弹出二维码代码数据缺失！");
}

// ---------------------------------------------------------------------------------------
// The shipped templates: their words, and nothing left unfilled after a full generation

TEST(EffectTemplates, WordsPresentAndAllFilled) {
  struct Case {
    const char* file;
    // The counts tie the template to the generators. The 100 places for 图片, for instance, are the
    // limit on frames, and 滚动方向 stands 16 times, once for each barrage line.
    std::vector<std::pair<std::string, int>> words;  // word, occurrences
    std::function<Outcome()> run;
  };
  // The functions in the table hold this store by reference, so it has to be declared before them
  // and outlive them.
  const SourceStore store;
  const Case cases[] = {
      {"全屏弹幕特效.txt",
       {{"背景图片地址", 1}, {"滚动方向", 16}, {"上间距", 1}, {"下间距", 1}, {"偏移值", 1}, {"滚动文本", 16},
        {"滚动速度", 16}, {"文本颜色", 16}, {"字体大小", 16}},
       [&] { return generateBarragePoster(barrage(), store); }},
      {"逐帧循环动画.txt", {{"图片", 100}, {"速度", 2}, {"时间戳", 1}, {"是否触动", 1}, {"链接地址", 1}},
       [&] { return generateFrameAnimation(frames(), store, "1"); }},
      {"全屏透明滚动.txt",
       {{"滚动速度", 1}, {"滚动方向", 1}, {"滚动背景图片", 2}, {"透明图片地址", 1}, {"点击链接地址", 1}, {"_blank", 1}},
       [&] { return generateFullScreenScroll(scroll(), store); }},
      {"全屏FLASH海报.txt", {{"海报图片地址", 1}, {"点击链接地址", 1}, {"FLASH挂件", 4}, {"偏移值", 1}},
       [&] { return generateFlashPendant(flash(), store); }},
      {"自动上下浮动.txt",
       {{"-505px", 1}, {"false", 1}, {"true", 0}, {"停留时间", 1}, {"浮动图片1", 1}, {"浮动链接5", 1}},
       [&] { return generateAutoFloat(floats(), store); }},
      {"鼠滑旋转视图.txt", {{"总链接", 7}, {"触点宽度", 14}, {"偏移值", 1}, {"图片地址7", 1}},
       [&] { return generateRotateView(view(), store); }},
      {"鼠滑弹出二维码.txt", {{"宝贝ID1", 2}, {"宝贝图片3", 1}, {"弹出层class2", 3}, {"价格3", 1}, {"QRHOST", 3}},
       [&] { return generateQrPopup(qr(), store, {"velmora_tanchu_aAa111", "velmora_tanchu_bBb222", "velmora_tanchu_cCc333"}); }},
      {"鼠滑交互轮播.txt", {{"顶边", 1}, {"自动播放", 1}, {"偏移值", 1}, {"图片6", 1}, {"链接6", 1}},
       [&] { return generateHoverSwitch(hover(), store); }},
      {"鼠滑多层缓动.txt", {{"海报背景图片", 1}, {"点击链接地址", 5}, {"图片层1", 5}, {"图片层3", 5}},
       [&] { return generateMultiLayerEase(layers(), store); }},
  };
  // Short words cover the longer ones that contain them, as 图片 does for 图片地址. The sample inputs
  // must not contain any of these words, or a filled value would be taken for an unfilled one.
  const std::regex leftover(
      "宽度|高度|间距|偏移值|滚动|文本颜色|字体大小|背景图片|图片|链接|速度|时间戳|是否触动|FLASH挂件|透明遮罩|"
      "浮动|停留时间|视图|总链接|触点|宝贝ID|弹出层class|价格|顶边|自动播放|QRHOST|TMALLITEMHOST");
  for (const Case& c : cases) {
    const auto text = store.load(c.file);
    ASSERT_TRUE(text) << c.file;
    // The count is taken from the raw template before generation, so a changed template shows up
    // here by word and number.
    for (const auto& [word, n] : c.words) EXPECT_EQ(count(*text, word), n) << c.file << " " << word;
    const Outcome out = c.run();
    ASSERT_TRUE(out.delivered()) << c.file << " " << out.message;
    std::smatch m;
    // The match is kept only so that a failure can say which word was left.
    EXPECT_FALSE(std::regex_search(out.text, m, leftover)) << c.file << " left " << m.str();
  }
}
