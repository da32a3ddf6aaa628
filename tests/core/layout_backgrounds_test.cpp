// Fixed backgrounds, the light switch and the video posters: the logic without windows.
#include <gtest/gtest.h>

#include "tests/support/memory_templates.h"

#include <map>
#include <regex>
#include <set>

#include "core/template_source.h"
#include "core/video_player.h"
#include "tools/layout/fixed_background.h"
#include "tools/layout/home_video_poster.h"
#include "tools/layout/layered_background.h"
#include "tools/layout/light_switch.h"
#include "tools/layout/poster_video_locator.h"
#include "tools/layout/sign_full_screen.h"
#include "tools/layout/video_background.h"

using namespace velmora;
using velmora::test::MemoryTemplates;

namespace {

// Templates held in memory; a file mapped to nullopt exists but fails its check.

size_t count(const std::string& text, const std::string& word) {
  // Counts without overlap by continuing after each hit. The word must not be empty, since the
  // search would then stay at the same place forever.
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
  return n;
}

// Fills two screens with different heights, so the height of each block can be counted apart from
// the other's.
LayeredBackgroundInputs twoScreens(std::string edition) {
  LayeredBackgroundInputs in;
  in.screens = 2;
  in.edition = std::move(edition);
  in.screen[0] = {"1920", "600", "http://a/1.jpg", "<p>one</p>"};
  in.screen[1] = {"1920", "800", "http://a/2.jpg", "<p>two</p>"};
  return in;
}

}  // namespace

TEST(LayeredBackground, TwoScreensCentredByTheFirstWidth) {
  struct Case { const char* edition; const char* shift; };
  // The shift is half the first screen's width, 1920 / 2 = 960, and the basic edition (基础版) adds
  // another 100, giving 1060.
  for (const Case c : {Case{"专业版", "left:-960px"}, Case{"天猫版", "left:-960px"}, Case{"基础版", "left:-1060px"}}) {
    LayeredBackgroundInputs in = twoScreens(c.edition);
    // If each block used its own width, the second would shift by 500 and the count of two below
    // would drop to one.
    in.screen[1].width = "1000";  // "居中" follows the first screen, not each block's own width
    in.contactHandle = "店主QQ123";
    const Outcome out = generateLayeredBackground(in);
    ASSERT_TRUE(out.delivered()) << out.message;
    EXPECT_EQ(count(out.text, c.shift), 2u) << c.edition;
    EXPECT_EQ(count(out.text, "height:600px;"), 3u);
    EXPECT_EQ(count(out.text, "height:800px;"), 3u);
    EXPECT_NE(out.text.find("url(http://a/2.jpg) fixed top center"), std::string::npos);
    EXPECT_NE(out.text.find("data-title=\"Velmora代码生成器 店主QQ123\""), std::string::npos);
    // The title with the contact handle belongs to the whole output and not to each block.
    EXPECT_EQ(count(out.text, "data-title"), 1u);
    EXPECT_EQ(count(out.text, "\r\n"), 10u);  // five lines a block
    EXPECT_EQ(out.title, "生成并复制成功！");
    EXPECT_EQ(out.message, "快复制到店铺看看效果吧！");
    // None of the template's own words may be left over once the values are in.
    for (const char* word : {"宽度", "高度", "背景1", "居中", "屏内容", "联系方式"})
      EXPECT_EQ(out.text.find(word), std::string::npos) << word;
  }
}

TEST(LayeredBackground, ScreenCountAndUserWords) {
  LayeredBackgroundInputs in = twoScreens("专业版");
  // Typed words that happen to be template words stay as typed.
  in.screen[0].content = "<b>居中 第二屏内容 宽度2</b>";
  Outcome out = generateLayeredBackground(in);
  ASSERT_TRUE(out.delivered());
  // The typed words stand unchanged, and the second screen still gets its own content. Filling the
  // values one after another over the whole text would have replaced 第二屏内容 inside the first
  // screen's markup.
  EXPECT_NE(out.text.find("> <b>居中 第二屏内容 宽度2</b> </div>"), std::string::npos);
  EXPECT_NE(out.text.find("> <p>two</p> </div>"), std::string::npos);
  // The same form gives the same code twice over.
  EXPECT_EQ(generateLayeredBackground(in).text, out.text);

  for (int n = 1; n <= 4; ++n) {
    LayeredBackgroundInputs all;
    all.screens = n;
    all.edition = "天猫版";
    // All the screens are filled whatever n is, so the number of shifts, at 1440 / 2 = 720, shows
    // that the screens beyond n are left out and not merely empty.
    for (auto& s : all.screen) s = {"1440", "500", "x.jpg", "<i></i>"};
    out = generateLayeredBackground(all);
    ASSERT_TRUE(out.delivered());
    EXPECT_EQ(count(out.text, "left:-720px"), size_t(n));
  }
}

TEST(LayeredBackground, ChecksScreenByScreen) {
  // The field screens is the number chosen, while screen is the zero-based index of the one being
  // emptied: {4, 3} clears the fourth of four.
  struct Case { int screens; int screen; const char* field; const char* message; const char* control; };
  const Case cases[] = {
      {2, 0, "width", "请输入第一屏宽度", "第一屏宽度编辑框"},
      {2, 0, "content", "请输入第一屏内容", "第一屏内容编辑框"},
      {2, 1, "height", "请输入第二屏高度", "第二屏高度编辑框"},
      {4, 3, "background", "请输入第四屏背景", "第四屏背景编辑框"},
      {3, 2, "width", "请输入第三屏宽度", "第三屏宽度编辑框"},
  };
  for (const Case& c : cases) {
    LayeredBackgroundInputs in;
    in.screens = c.screens;
    in.edition = "专业版";
    for (auto& s : in.screen) s = {"1920", "500", "x.jpg", "<i></i>"};
    LayeredScreen& s = in.screen[size_t(c.screen)];
    // Picks the member to clear by its name; any name other than the first three means content.
    std::string& f = std::string(c.field) == "width" ? s.width
                     : std::string(c.field) == "height" ? s.height
                     : std::string(c.field) == "background" ? s.background : s.content;
    f.clear();
    const Outcome out = generateLayeredBackground(in);
    // An empty field is Invalid, with the edit box to return to in control.
    EXPECT_EQ(out.kind, Outcome::Kind::Invalid);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.control, c.control);
  }
  // A screen beyond the chosen number is not checked.
  LayeredBackgroundInputs in = twoScreens("专业版");
  in.screen[2] = {};
  EXPECT_TRUE(generateLayeredBackground(in).delivered());
}

TEST(BackgroundRules, FillTheAddress) {
  Outcome out = generateFixedBackground("http://x/bg.jpg");
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.text, "body{background:url(http://x/bg.jpg) no-repeat center fixed;}");
  EXPECT_EQ(out.message, kBackgroundRuleCopied);
  out = generateSignFullScreen("http://x/sign.jpg");
  EXPECT_EQ(out.text, "body{background:url(http://x/sign.jpg) center 114px no-repeat transparent;}");

  // An empty address is refused by both generators, each with its own message and control, so no
  // rule with an empty url() is produced.
  out = generateFixedBackground("");
  EXPECT_EQ(out.message, "请输入背景图片地址");
  EXPECT_EQ(out.control, "固定背景图片编辑框1");
  out = generateSignFullScreen("");
  EXPECT_EQ(out.message, "请输入页头图片地址");
  EXPECT_EQ(out.control, "页头背景图片编辑框1");
}

namespace {

// Builds a stand-alone template that holds each placeholder in a known order, separated by bars.
// The tag in front tells which file was used, and the two _blank words at the end are the link
// targets that the same-window option changes.
std::string lightTemplate(const std::string& tag) {
  std::string t = tag + "|开灯颜色|透明度";
  for (int k = 1; k <= 6; ++k) t += "|图片地址" + std::to_string(k) + "|链接地址" + std::to_string(k);
  for (int k = 1; k <= 6; ++k) t += "|弹出CLASS" + std::to_string(k);
  return t + "|_blank|_blank";
}

// All three sizes are present because the generator refuses to work when one is absent, even if
// another size was chosen.
MemoryTemplates lightStore() {
  MemoryTemplates s;
  s.files["开关灯950_tb.txt"] = lightTemplate("tb950");
  s.files["开关灯990_tm.txt"] = lightTemplate("tm990");
  s.files["开关灯790_tm.txt"] = lightTemplate("tm790");
  return s;
}

LightSwitchInputs lightInputs() {
  LightSwitchInputs in;
  in.colour = "#000000";
  in.opacity = "0.3";
  // The values are numbered from 1 like the placeholders, so img3 belongs in 图片地址3 although it
  // sits at index 2.
  for (int k = 0; k < 6; ++k) {
    in.images[size_t(k)] = "img" + std::to_string(k + 1);
    in.links[size_t(k)] = "lnk" + std::to_string(k + 1);
  }
  return in;
}

// Collects the generated class names in the order they appear: the fixed prefix, a lower, an upper
// and a lower case letter, then three digits. The names are copied out, so the caller may pass the
// text of a temporary result.
std::vector<std::string> classNames(const std::string& text) {
  static const std::regex name("velmora_guandeng_[a-z][A-Z][a-z][0-9]{3}");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

}  // namespace

TEST(LightSwitch, FillsTheChosenTemplate) {
  const MemoryTemplates store = lightStore();
  struct Case { LightSwitchSize size; bool same; const char* prefix; const char* target; const char* message; };
  // The same-window option turns both targets into _self. The two Tmall sizes add a note to the
  // success message that the Taobao size doesn't have.
  const Case cases[] = {
      {LightSwitchSize::Taobao950, false, "tb950|#000000|0.3|img1|lnk1|img2|lnk2", "|_blank|_blank", "生成并复制成功！"},
      {LightSwitchSize::Taobao950, true, "tb950|", "|_self|_self", "生成并复制成功！"},
      {LightSwitchSize::Tmall990, false, "tm990|", "|_blank|_blank",
       "生成并复制成功！\r\n注意：天猫店铺要发布后，开关灯才有效果哦！"},
      {LightSwitchSize::Tmall790, true, "tm790|", "|_self|_self",
       "生成并复制成功！\r\n注意：天猫店铺要发布后，开关灯才有效果哦！"},
  };
  for (const Case& c : cases) {
    LightSwitchInputs in = lightInputs();
    in.size = c.size;
    in.sameWindow = c.same;
    const Outcome out = generateLightSwitch(in, store);
    ASSERT_TRUE(out.delivered()) << out.message;
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // text begins with the prefix.
    EXPECT_EQ(out.text.rfind(c.prefix, 0), 0u) << out.text;
    EXPECT_NE(out.text.find(c.target), std::string::npos) << out.text;
    EXPECT_EQ(out.message, c.message);
  }
}

TEST(LightSwitch, ClassNamesAreFreshAndDistinct) {
  const MemoryTemplates store = lightStore();
  const auto first = classNames(generateLightSwitch(lightInputs(), store).text);
  const auto second = classNames(generateLightSwitch(lightInputs(), store).text);
  // Six names must be found first; two empty lists would make the comparisons below meaningless.
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 6u);
  // The second run has the same inputs, so a difference here can come from the names alone. Blocks
  // generated separately can then stand on one page without sharing classes.
  EXPECT_NE(first, second);
}

TEST(LightSwitch, UserTextGoesInAsTyped) {
  LightSwitchInputs in = lightInputs();
  in.sameWindow = true;
  // Full-width digits pass the number check, yet they are written as typed and not converted.
  in.opacity = "０.５";
  // The link contains both a target word and a placeholder. Neither may be replaced inside it,
  // even though the template's own _blank words become _self in the same run.
  in.links[2] = "http://x/?t=_blank&c=透明度";
  const Outcome out = generateLightSwitch(in, lightStore());
  ASSERT_TRUE(out.delivered());
  EXPECT_NE(out.text.find("|０.５|"), std::string::npos);
  // In its attribute the link's "&" is written as "&amp;", which reads back as typed.
  EXPECT_NE(out.text.find("|http://x/?t=_blank&amp;c=透明度|"), std::string::npos);
  EXPECT_NE(out.text.find("|_self|_self"), std::string::npos);
}

TEST(LightSwitch, FilesFirstThenFieldsInOrder) {
  MemoryTemplates store = lightStore();
  LightSwitchInputs in = lightInputs();
  in.links[2].clear();
  in.images[3].clear();
  // Link 3 is reported ahead of image 4, so the images aren't all checked before the links.
  Outcome out = generateLightSwitch(in, store);
  EXPECT_EQ(out.message, "请输入链接地址3");
  EXPECT_EQ(out.control, "开关链接地址编辑框3");

  in = lightInputs();
  in.opacity.clear();
  EXPECT_EQ(generateLightSwitch(in, store).message, "请输入透明度数值");
  in.opacity = "半透明";  // written into the style as a number
  EXPECT_EQ(generateLightSwitch(in, store).message, "请输入有效的数字：透明度");
  // The opacity is still not a number at this point, so getting the colour's control back shows
  // that the colour is checked first.
  in.colour.clear();
  EXPECT_EQ(generateLightSwitch(in, store).control, "开关颜色编辑框");

  // A missing file of any size stops it before the fields, even with every field empty.
  store.files.erase("开关灯790_tm.txt");
  out = generateLightSwitch(LightSwitchInputs{}, store);
  EXPECT_EQ(out.kind, Outcome::Kind::Failed);
  EXPECT_EQ(out.message, "开关灯代码数据缺失！");

  // A file that fails its check is missing data too, never an empty success.
  store = lightStore();
  store.files["开关灯990_tm.txt"] = std::nullopt;
  out = generateLightSwitch(lightInputs(), store);
  EXPECT_EQ(out.kind, Outcome::Kind::Failed);
  EXPECT_EQ(out.message, "开关灯代码数据缺失！");
}

TEST(LightSwitch, SizeHints) {
  EXPECT_EQ(lightSwitchSizeHint(LightSwitchSize::Tmall990), "说明：图片尺寸为326x250");
  EXPECT_EQ(lightSwitchSizeHint(LightSwitchSize::Tmall790), "说明：图片尺寸为260x200");
  EXPECT_EQ(lightSwitchSizeHint(LightSwitchSize::Taobao950), "说明：图片尺寸为310x245");
}

namespace {

// The order is poster width, height and address, then video width, height and address, then the
// left and top distances.
PosterVideoInputs posterInputs() {
  return {"1920", "600", "http://p/poster.jpg", "350", "300", "http://v/play.swf", "460", "50"};
}

}  // namespace

TEST(PosterVideoLocator, FillsInOrderWithAnUntruncatedOffset) {
  MemoryTemplates store;
  store.files["视频海报定位.txt"] =
      "视频海报宽度|视频海报高度|视频宽度|视频高度|视频海报地址|视频播放器|视频左边距|视频上边距|偏移值";
  struct Case { const char* width; const char* offset; };
  // The offset is half the poster width with its fraction kept, 1921 / 2 = 960.5. Full-width
  // digits are understood for this sum while the width itself goes into the text as typed.
  for (const Case c : {Case{"1920", "960"}, Case{"1921", "960.5"}, Case{"１９２１", "960.5"}}) {
    PosterVideoInputs in = posterInputs();
    in.posterWidth = c.width;
    const Outcome out = generatePosterVideo(in, store);
    ASSERT_TRUE(out.delivered());
    // The player's markup takes the video's 350 x 300 and not the poster's size.
    EXPECT_EQ(out.text, std::string(c.width) + "|600|350|300|http://p/poster.jpg|" +
                            videoPlayerMarkup({.address = "http://v/play.swf", .width = "350", .height = "300"}) +
                            "|460|50|" + c.offset);
    EXPECT_EQ(out.message, "生成并复制成功！");
  }
  // Fields first, then the file.
  PosterVideoInputs in = posterInputs();
  in.top.clear();
  // The store is empty as well, so a message about the field proves that the file is looked at
  // later.
  EXPECT_EQ(generatePosterVideo(in, MemoryTemplates{}).message, "请输入顶边距离");
  in = posterInputs();
  in.posterAddress.clear();
  in.left.clear();
  // With two fields empty, the poster's address is reported before the left distance.
  EXPECT_EQ(generatePosterVideo(in, store).control, "海报地址编辑框");
  PosterVideoInputs refused = posterInputs();
  refused.posterWidth = "abc";
  EXPECT_EQ(generatePosterVideo(refused, store).message, "请输入有效的数字：定位海报宽度");
  const Outcome missing = generatePosterVideo(posterInputs(), MemoryTemplates{});
  EXPECT_EQ(missing.kind, Outcome::Kind::Failed);
  EXPECT_EQ(missing.message, "视频海报定位代码数据缺失！");
}

TEST(PosterVideoLocator, AnMp4PlaysAsHtml5VideoAtTheBoxSize) {
  MemoryTemplates store;
  store.files["视频海报定位.txt"] = "<div>视频播放器</div>";
  PosterVideoInputs in = posterInputs();
  in.videoAddress = "https://v/clip.mp4";
  const Outcome out = generatePosterVideo(in, store);
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.text.rfind("<div><video src=\"https://v/clip.mp4\" width=\"350\" height=\"300\" muted autoplay loop playsinline", 0), 0u)
      << out.text;
}

TEST(PosterVideoLocator, VideoAddressEdits) {
  struct Case { const char* address; int style; const char* want; };
  // Style 0 writes t/1, style 1 writes t/7 and style 2 writes t/8. The number is replaced at each
  // t/ part, as in the second case where three become t/1, while the p/ and e/ parts stay. A style
  // already set, or an empty address, comes back unchanged.
  const Case cases[] = {
      {"u/p/2/e/6/t/7/1.swf", 2, "u/p/2/e/6/t/8/1.swf"},
      {"u/t/2/t/5/t/8", 0, "u/t/1/t/1/t/1"},
      {"u/t/1/t/8", 1, "u/t/7/t/7"},
      {"u/t/7", 1, "u/t/7"},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(videoAddressForStyle(c.address, c.style), c.want) << c.address;
  // Autoplay is the p/ part, 1 for on and 2 for off; asking for the state it already has changes
  // nothing.
  EXPECT_EQ(videoAddressForAutoplay("u/p/2/e/6", true), "u/p/1/e/6");
  EXPECT_EQ(videoAddressForAutoplay("u/p/1/e/6", false), "u/p/2/e/6");
  EXPECT_EQ(videoAddressForAutoplay("u/p/1/e/6", true), "u/p/1/e/6");
}

TEST(PosterVideoLocator, PositionsSortingBeforeZeroAreRefused) {
  // The test is on text order against "0" and not on the number: a space, plus, minus and full
  // stop all sort before that digit, and so does an empty string. Letters and full-width digits
  // sort after it, so they are accepted here.
  for (const char* bad : {"", "-20", " 5", "+5", "."}) EXPECT_TRUE(positionRefused(bad)) << bad;
  for (const char* good : {"0", "20", "100", "abc", "５"}) EXPECT_FALSE(positionRefused(good)) << good;
}

namespace {

HomeVideoPosterInputs homeInputs() {
  // The order is poster width and height, video width and height, the top and then the left
  // distance, the poster's and the video's address, the contact name and the plug-in page.
  HomeVideoPosterInputs in{"1920", "600", "400", "300", "50", "700", "http://p/poster.jpg", "http://v/x.swf", "店主", "http://flash/get"};
  return in;
}

}  // namespace

TEST(HomeVideoPoster, NineLinesFilled) {
  const Outcome out = generateHomeVideoPoster(homeInputs());
  ASSERT_TRUE(out.delivered()) << out.message;
  EXPECT_EQ(count(out.text, "\r\n"), 9u);
  EXPECT_EQ(out.message, "生成并复制成功！快CTRL+V粘贴到店铺吧！");
  // The left shift is half the poster's width, 1920 / 2 = 960. The last two distances go in as
  // margins, 700 from the left and 50 from the top.
  for (const char* part : {"data-title=\"Velmora海报视频代码生成器 店主\" style=\"height:600px;\"",
                           "width:1920px;height:600px;left:-960px;", "background:url(http://p/poster.jpg);",
                           "width:400px;height:300px;margin-left:700px;margin-top:50px;",
                           "<embed src=\"http://v/x.swf\" width=\"400\" height=\"300\"", " pluginspage=\"http://flash/get\">",
                           // The embed is void: no end tag follows it.
                           ">\r\n         </div>\r\n      </div>\r\n   </div>\r\n</div>\r\n"})
    EXPECT_NE(out.text.find(part), std::string::npos) << part;
}

TEST(HomeVideoPoster, ChecksThenPlaysAnMp4AsHtml5Video) {
  HomeVideoPosterInputs in = homeInputs();
  in.top.clear();
  in.posterAddress.clear();
  // The top distance is reported first although the poster's address is empty too.
  EXPECT_EQ(generateHomeVideoPoster(in).message, "请输入视频顶部距离");
  in = homeInputs();
  in.videoAddress = "http://v/x.mp4";
  const Outcome out = generateHomeVideoPoster(in);
  ASSERT_TRUE(out.delivered()) << out.message;
  EXPECT_NE(out.text.find("<video src=\"http://v/x.mp4\" width=\"400\" height=\"300\" muted autoplay loop playsinline"),
            std::string::npos);
  // The inputs still carry a plug-in page, but it must not reach the output when the video plays
  // without the embed.
  EXPECT_EQ(out.text.find("<embed"), std::string::npos);
  EXPECT_EQ(out.text.find("pluginspage"), std::string::npos);
}

TEST(VideoBackground, SpacingOffsetAndVideoHeight) {
  MemoryTemplates store;
  store.files["全屏透明视频背景.txt"] = "宽度|高度|点击链接|透明图片地址|上间距|下间距|视频播放器|视频高|偏移值";
  struct Case { const char* height; const char* spacing; const char* edition; const char* before; const char* videoHeight; const char* after; };
  // The part below the spacing is the height less the spacing, 830 - 10 = 820, and it is cut to a
  // whole number: 830.5 - 7 gives 823. The video's height keeps its fraction, 830.5 + 300 =
  // 1130.5. The offset is 1920 / 2 = 960, plus 100 for the basic edition.
  const Case cases[] = {
      {"830", "10", "专业版", "1920|830|L|P|10|820|", "1130", "|1130|960"},
      {"830", "20", "基础版", "1920|830|L|P|20|810|", "1130", "|1130|1060"},
      {"830.5", "7", "天猫版", "1920|830.5|L|P|7|823|", "1130.5", "|1130.5|960"},
  };
  for (const Case& c : cases) {
    // The inputs run width, height, edition, spacing, link, transparent picture and video address;
    // the letters are easy to find again in the output.
    const Outcome out = generateVideoBackground({"1920", c.height, c.edition, c.spacing, "L", "P", "V"}, store);
    ASSERT_TRUE(out.delivered());
    // The video is as wide as the block and 300 pixels taller.
    EXPECT_EQ(out.text, c.before + videoPlayerMarkup({.address = "V", .width = "1920", .height = c.videoHeight}) + c.after);
    EXPECT_EQ(out.message, "生成成功！");
  }
  // A typed link cannot end its attribute.
  const Outcome quoted = generateVideoBackground({"1920", "830", "专业版", "10", "L\"x", "P", "V"}, store);
  EXPECT_EQ(quoted.text.rfind("1920|830|L&quot;x|", 0), 0u) << quoted.text;
  // The transparent picture is required: without it the result is this message and no code.
  Outcome out = generateVideoBackground({"1920", "830", "专业版", "10", "L", "", "V"}, store);
  EXPECT_EQ(out.message, "请输入透明图片");
  out = generateVideoBackground({"1920", "830", "专业版", "10", "L", "P", "V"}, MemoryTemplates{});
  EXPECT_EQ(out.message, "全屏透明视频背景代码数据缺失！");
}
