// Every typed number that stands unquoted in a widget's script config: a field that holds
// anything but a number is refused (its control focused) before any code is made, and a
// number is written as the number it reads as, so nothing typed can reach the script.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/memory_templates.h"
#include "tools/layout/carousel.h"
#include "tools/widgets/auto_float.h"
#include "tools/widgets/drop_down_nav.h"
#include "tools/widgets/jd_float.h"
#include "tools/widgets/popup_layer.h"

using namespace velmora;

namespace {

// The templates are built on the first call and live until the program ends, so the reference
// stays valid for each generator that takes it.
const test::ReadableTemplates& store() {
  static const test::ReadableTemplates s;
  return s;
}

// Like the helpers below, returns inputs that the generator accepts as they are. A case then
// changes one field, so a refusal can come from that field alone. Five slots are filled although
// two slides are in use.
CarouselInputs carousel() {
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
  in.slideCount = 2;
  for (int k = 0; k < 5; ++k) in.images[k] = "i.jpg", in.links[k] = "l";
  return in;
}

AutoFloatInputs autoFloat() {
  AutoFloatInputs in;
  in.height = "400";
  in.time = "2";
  for (int k = 0; k < 5; ++k) in.pictures[k] = "p.jpg", in.links[k] = "l";
  return in;
}

PopupLayerInputs popup() {
  PopupLayerInputs in;
  in.width = "120";
  in.height = "60";
  in.picture = "t.png";
  in.side = "上方";
  in.offsetX = "0";
  in.offsetY = "0";
  in.content = "<p>x</p>";
  in.className = "velmora_tanchu_aBc123";
  return in;
}

JdFloatInputs jdFloat() {
  JdFloatInputs in;
  in.width = "200";
  in.height = "300";
  in.side = JdFloatSide::Left;
  in.sideDistance = "10";
  in.verticalDistance = "100";
  in.content = "<p>x</p>";
  return in;
}

// Each category gets a class name of its own, c1, c2 and so on, in the same order as the
// categories.
DropDownNavInputs nav() {
  DropDownNavInputs in;
  in.edition = "天猫版";
  in.headerHeight = "120";
  in.fontSize = "13";
  in.barHeight = "30";
  for (int k = 0; k < kNavCategories; ++k) {
    in.categories[k].name = "分类";
    in.categories[k].link = "#";
    in.classNames.push_back("c" + std::to_string(k + 1));
  }
  // Just the second category opens a popup, so its offsets are the ones that reach the script.
  // Index 1 corresponds to the controls whose names end in 2.
  in.categories[1].popup = true;
  in.categories[1].content = "<p>弹出</p>";
  return in;
}

// A generation with one number field set to `typed`: its outcome and all the code it made.
using Generate = std::function<std::pair<Outcome, std::string>(const std::string& typed)>;

// Brings the tools with a single text into the same shape as the navigation, whose code comes in
// two strings. On a refusal the text is passed on too, so the test can look at it.
std::pair<Outcome, std::string> of(Outcome o) { return {o, o.text}; }

}  // namespace

// Each row names the control that must get the focus and the exact place where the number must
// appear. For the offsets the other value stays 0, so [1.5,0] and [0,1.5] also show that x and y
// are not swapped.
TEST(ScriptNumbers, EveryUnquotedConfigNumberIsANumber) {
  struct Case {
    const char* tool;
    const char* control;
    const char* written;  // where "１.50" lands, as "1.5"
    Generate run;
  };
  const Case cases[] = {
      {"carousel interval", "轮播时间编辑框", "'interval':1.5,",
       [](const std::string& v) { auto in = carousel(); in.time = v; return of(generateCarousel(generalCarouselConfig(), in, store())); }},
      {"carousel duration", "轮播速度编辑框", "'duration':1.5,",
       [](const std::string& v) { auto in = carousel(); in.speed = v; return of(generateCarousel(generalCarouselConfig(), in, store())); }},
      {"auto float interval", "浮动切换时间编辑框", "'interval':1.5,",
       [](const std::string& v) { auto in = autoFloat(); in.time = v; return of(generateAutoFloat(in, store())); }},
      {"popup x offset", "弹出X轴编辑框", "'offset':[1.5,0]",
       [](const std::string& v) { auto in = popup(); in.offsetX = v; return of(generatePopupLayer(in, store())); }},
      {"popup y offset", "弹出Y轴编辑框", "'offset':[0,1.5]",
       [](const std::string& v) { auto in = popup(); in.offsetY = v; return of(generatePopupLayer(in, store())); }},
      {"jd float side", "悬浮距离屏幕左右编辑框", "horizontalValue:1.5}",
       [](const std::string& v) { auto in = jdFloat(); in.sideDistance = v; return of(generateJdFloat(in, store())); }},
      {"jd float top", "悬浮顶底部编辑框", "verticalValue:1.5,",
       [](const std::string& v) { auto in = jdFloat(); in.verticalDistance = v; return of(generateJdFloat(in, store())); }},
      {"drop-down nav x offset", "弹出X轴编辑框2", "'offset':[1.5,0]",
       [](const std::string& v) {
         auto in = nav();
         in.categories[1].offsetX = v;
         const DropDownNavResult r = generateDropDownNav(in, store());
         // The two strings are joined so that one search covers the navigation and its popups
         // alike.
         return std::pair{r.outcome, r.navigation + r.popups};
       }},
      {"drop-down nav y offset", "弹出Y轴编辑框2", "'offset':[0,1.5]",
       [](const std::string& v) {
         auto in = nav();
         in.categories[1].offsetY = v;
         const DropDownNavResult r = generateDropDownNav(in, store());
         return std::pair{r.outcome, r.navigation + r.popups};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    // Finding 1.5 in the code shows that the number is written anew and not copied: the full-width
    // digit, the closing zero and the blank are all gone.
    const auto [good, code] = c.run("\xEF\xBC\x91.50 ");  // a full-width 1, a blank after
    ASSERT_TRUE(good.delivered()) << good.message;
    EXPECT_NE(code.find(c.written), std::string::npos) << code;

    // The first two texts start with a digit and go on to end the value and add script of their
    // own. The other three are near misses that a lenient parser would take, 5px as 5 or 1e3 as
    // 1000; here they are refused, although the offset readout accepts a trailing unit.
    for (const char* typed : {"1,'x':alert(1)", "1]}\" onmouseover=\"alert(1)", "5px", "1e3", "Infinity"}) {
      const auto [bad, none] = c.run(typed);
      EXPECT_EQ(bad.kind, Outcome::Kind::Invalid) << typed;
      EXPECT_EQ(bad.control, c.control) << typed;
      EXPECT_NE(bad.message.find("请输入有效的数字"), std::string::npos) << bad.message;
      // A refused run must not hand back code containing the typed text, even though its outcome
      // already says that it failed.
      EXPECT_EQ(none.find("alert"), std::string::npos);
    }
  }
}
