/*
 * Checks the popup layer generator's markup, its input checks and the short readout that describes
 * an offset. One helper fills a complete set of inputs, leaving just the side and the two offsets
 * to the test, and a second runs the generator with the templates from the settings. The tests
 * compare the whole text once, search it for fragments in the other cases, and empty the required
 * fields to pin the order of the checks.
 */
#include <gtest/gtest.h>

#include "core/template_store.h"
#include "tools/widgets/popup_layer.h"

using namespace velmora;

namespace {

PopupLayerInputs popup(std::string side, std::string x = "0", std::string y = "0") {
  PopupLayerInputs in;
  in.width = "120";
  in.height = "60";
  in.picture = "https://img.example/t.png";
  in.side = std::move(side);
  in.offsetX = std::move(x);
  in.offsetY = std::move(y);
  in.content = "<img src=\"https://img.example/p.png\">";
  in.className = "velmora_tanchu_aBc123";
  in.attribution = "Velmora装修助手代码生成器 旺旺:velmora";
  return in;
}

Outcome run(const PopupLayerInputs& in) { return generatePopupLayer(in, TemplateStore::fromSettings()); }

}  // namespace

TEST(PopupLayer, WritesTheFourLines) {
  const Outcome out = run(popup("上方", "-12", "8.5"));
  ASSERT_TRUE(out.delivered()) << out.message;
  EXPECT_EQ(out.message, "生成弹出层并复制成功！快CTRL+V粘贴到店铺吧！");
  EXPECT_EQ(out.text,
            "<div data-title=\"Velmora装修助手代码生成器 旺旺:velmora\" class=\"velmora_tanchu_aBc123\" "
            "style=\"width:120px; height:60px;float:left; \">\r\n"
            " <img src=\"https://img.example/t.png\" width=\"120\" height=\"60\">\r\n"
            " </div>\r\n"
            "<div class=\"J_TWidget\" data-widget-type=\"Popup\" data-widget-config=\"{'trigger':'.velmora_tanchu_aBc123',"
            "'align':{'node':'.velmora_tanchu_aBc123','points':['tc','bc'],'offset':[-12,8.5]}}\" "
            "style=\"display:none;\"> <img src=\"https://img.example/p.png\"> </div>\r\n");
}

TEST(PopupLayer, SidesOffsetsAndUserText) {
  struct Case { PopupLayerInputs in; std::string want; };
  PopupLayerInputs own = popup("中间");
  own.content = "<p>X轴 弹出层CLASS 图片宽度</p>";
  own.attribution = "A&B \"q\"";
  // With no side chosen the two alignment words stay in the output as they are. The own content
  // has to come out word for word, while the attribution sits inside an attribute and so has its
  // ampersand and quotes escaped.
  const Case cases[] = {
      {popup("中间"), "'points':['cc','cc'],'offset':[0,0]"},
      {popup("下方"), "'points':['bc','tc']"},
      {popup("左方"), "'points':['cl','cr']"},
      {popup("右方"), "'points':['cr','cl']"},
      {popup(""), "'points':['触点对齐','弹出对齐']"},
      // An empty offset would leave the widget's configuration unreadable.
      {popup("中间", "", ""), "'offset':[0,0]"},
      {own, "<p>X轴 弹出层CLASS 图片宽度</p>"},
      {own, "data-title=\"A&amp;B &quot;q&quot;\""},
  };
  for (const Case& c : cases) {
    const Outcome out = run(c.in);
    ASSERT_TRUE(out.delivered());
    EXPECT_NE(out.text.find(c.want), std::string::npos) << c.want << "\n" << out.text;
  }
}

TEST(PopupLayer, ChecksInOrder) {
  const char* controls[] = {"弹出层宽度编辑框", "弹出层高度编辑框", "触点图片编辑框1", "弹出层内容编辑框1"};
  const char* messages[] = {"请输入宽度", "请输入高度", "请输入触点图片", "请输入弹出内容"};
  PopupLayerInputs in = popup("中间");
  // These point into `in`, so filling one changes the next run's inputs. Their order must match
  // the two arrays above: after width and height are filled, the third run has to name the
  // picture.
  std::string* fields[] = {&in.width, &in.height, &in.picture, &in.content};
  for (std::string* f : fields) f->clear();
  for (int i = 0; i < 4; ++i) {
    const Outcome out = run(in);
    EXPECT_EQ(out.kind, Outcome::Kind::Invalid);
    EXPECT_EQ(out.control, controls[i]);
    EXPECT_EQ(out.message, messages[i]);
    *fields[i] = "1";
  }
  EXPECT_TRUE(run(in).delivered());
}

// The sign picks the label and is then dropped, so "-12.5" reads as 12.5 to the left. A whole part
// of zero, as in 0.5 or -0.9, gives no readout.
TEST(PopupLayer, OffsetReadouts) {
  struct Case { const char* typed; const char* want; };
  const Case cases[] = {
      {"-12", "左偏移12PX"}, {"-12.5", "左偏移12.5PX"}, {"30", "右偏移30PX"}, {"0.5", ""},
      {"-0.9", ""},          {"", ""},                  {"abc", ""},        {"－５", "左偏移5PX"},
      {"7px", "右偏移7PX"},
  };
  for (const Case& c : cases) EXPECT_EQ(offsetReadout(c.typed, "左偏移", "右偏移"), c.want) << c.typed;
}
