/*
 * Tests the generator of the closable layer, which has two outputs: a whole poster, or only the
 * part between the template's 【 and 】 markers for pasting into a carousel. The helper layer()
 * supplies complete inputs, and run() places one template text in an in-memory store and generates
 * from it. Most tests use a one-line template with labelled words, so each value can be read off
 * the result. The last one repeats the check for leftover words on the shipped template.
 */
#include <gtest/gtest.h>

#include "tests/support/memory_templates.h"
#include "tools/widgets/closable_layer.h"

using namespace velmora;

namespace {

// The effect, the expand button, carousel mode and code mode keep their struct defaults, which
// give no effect, a visible button, a whole poster and a linked picture.
ClosableLayerInputs layer() {
  ClosableLayerInputs in;
  in.posterWidth = "1920";
  in.posterHeight = "600";
  in.posterAddress = "https://img.example/poster.jpg";
  in.edition = "专业版";
  in.layerWidth = "612";
  in.layerHeight = "220";
  in.layerLeft = "460";
  in.layerTop = "50";
  in.layerPicture = "https://img.example/layer.png";
  in.layerLink = "https://shop.example/";
  in.closeWidth = in.closeHeight = "38";
  in.closeLeft = "574";
  in.closeTop = "0";
  in.closePicture = "https://img.example/close.png";
  in.expandWidth = in.expandHeight = "40";
  in.expandLeft = "570";
  in.expandTop = "2";
  in.expandPicture = "https://img.example/open.png";
  return in;
}

// A small template with every word, the marked part in the middle.
const char* const kSmall =
    "W=海报宽度 H=海报高度 B=海报背景地址 O=偏移值 "
    "【L=关闭层左右偏移px T=关闭层上下偏移px LW=关闭层宽度px LH=关闭层高度px C=关闭层内容 "
    "CW=关闭按钮宽度 CH=关闭按钮高度 CP=关闭按钮图片 CL=关闭左右偏移 CT=关闭上下偏移 "
    "D=是否显示展开按钮 EW=展开按钮宽度 EH=展开按钮高度 EP=展开按钮图片 EL=展开左右偏移 ET=展开上下偏移 "
    "E=scrollx】 end scrollx";

// The text may be replaced, which lets the same helper try malformed templates and the shipped
// one.
Outcome run(const ClosableLayerInputs& in, const char* text = kSmall) {
  test::MemoryTemplates store{{kClosableLayerFile, text}};
  return generateClosableLayer(in, store);
}

}  // namespace

TEST(ClosableLayer, FillsEveryWordAndDropsTheMarkers) {
  const Outcome out = run(layer());
  ASSERT_TRUE(out.delivered()) << out.message;
  EXPECT_EQ(out.message, "生成并复制成功！");
  // O is half the poster width, 1920 / 2 = 960. The markers themselves are gone, and the effect
  // word is replaced both inside and after the marked part.
  EXPECT_EQ(out.text,
            "W=1920 H=600 B=https://img.example/poster.jpg O=960 "
            "L=460px T=50px LW=612px LH=220px "
            "C=<a href=\"https://shop.example/\" target=\"_blank\" style=\"width:100%;height:100%;display:block;"
            "background:url(https://img.example/layer.png)\"></a> "
            "CW=38 CH=38 CP=https://img.example/close.png CL=574 CT=0 "
            "D=block EW=40 EH=40 EP=https://img.example/open.png EL=570 ET=2 E=none end none");
}

TEST(ClosableLayer, OffsetEffectAndExpandSwitch) {
  struct Case {
    const char* what;
    std::string width, edition;
    LayerEffect effect;
    bool showExpand;
    std::vector<std::string> want;
  };
  // The offset is half the width with the remainder dropped, so 1921 also gives 960. The basic
  // edition adds 100, giving 1060, and without an edition the word stays.
  const Case cases[] = {
      {"1920 pro", "1920", "专业版", LayerEffect::None, true, {"O=960 ", "D=block", "E=none end none"}},
      {"1920 tmall", "1920", "天猫版", LayerEffect::ScrollX, true, {"O=960 ", "E=scrollx end scrollx"}},
      {"1920 basic", "1920", "基础版", LayerEffect::ScrollY, true, {"O=1060 ", "E=scrolly"}},
      {"1921 pro", "1921", "专业版", LayerEffect::Fade, true, {"O=960 ", "E=fade end fade"}},
      {"1921 basic", "1921", "基础版", LayerEffect::None, true, {"O=1060 "}},
      {"no edition", "1920", "", LayerEffect::None, true, {"O=偏移值 "}},
      // Hidden, the expand button is still filled so the code stays whole.
      {"expand hidden", "1920", "专业版", LayerEffect::None, false, {"D=none", "EW=40", "EP=https://img.example/open.png"}},
  };
  for (const Case& c : cases) {
    ClosableLayerInputs in = layer();
    in.posterWidth = c.width;
    in.edition = c.edition;
    in.effect = c.effect;
    in.showExpand = c.showExpand;
    const Outcome out = run(in);
    ASSERT_TRUE(out.delivered()) << c.what;
    // Some fragments end in a blank so that the number must end there: "O=960 " would not match a
    // longer value such as 9605.
    for (const std::string& w : c.want) EXPECT_NE(out.text.find(w), std::string::npos) << c.what << ": " << w;
  }
}

TEST(ClosableLayer, CarouselModeTakesOnlyTheMarkedPart) {
  ClosableLayerInputs in = layer();
  in.carousel = true;
  in.effect = LayerEffect::Fade;
  const Outcome out = run(in);
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.message, "复制成功！将代码复制到轮播的[悬浮固定层]里面吧！");
  // Inside a carousel the layer's position and size become auto. The unit after each word goes
  // with it; otherwise the text would read "autopx". The 45 characters end just inside the link
  // address.
  EXPECT_EQ(out.text.substr(0, 45), "L=auto T=auto LW=auto LH=auto C=<a href=\"http");
  // The marked part ends with the effect, so nothing that follows the closing marker may appear.
  EXPECT_TRUE(out.text.ends_with("E=fade")) << out.text;
  EXPECT_EQ(out.text.find("海报"), std::string::npos);
  EXPECT_EQ(out.text.find("end"), std::string::npos);
}

TEST(ClosableLayer, SellersCodeStaysAsTyped) {
  // Markers and template words in the seller's code are the seller's own.
  ClosableLayerInputs in = layer();
  in.codeMode = true;
  // Holds both markers, the effect word and a button word. Looking for the markers after this code
  // was inserted would cut the text in the wrong place.
  in.layerCode = "<p>【限时】scrollx 关闭按钮宽度</p>";
  in.effect = LayerEffect::Fade;
  // Both modes are tried because only carousel mode cuts out the marked part.
  for (bool carousel : {false, true}) {
    in.carousel = carousel;
    const Outcome out = run(in);
    ASSERT_TRUE(out.delivered());
    // The CW=38 that follows shows that the template's own button word was filled while the same
    // word in the seller's code was left alone.
    EXPECT_NE(out.text.find("C=<p>【限时】scrollx 关闭按钮宽度</p> CW=38"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("E=fade"), std::string::npos);
  }
  // Picture mode: the address and the link are inserted whole too.
  in = layer();
  in.layerLink = "https://shop.example/?q=关闭按钮图片【x】";
  const Outcome out = run(in);
  ASSERT_TRUE(out.delivered());
  EXPECT_NE(out.text.find("href=\"https://shop.example/?q=关闭按钮图片【x】\""), std::string::npos);
}

TEST(ClosableLayer, ChecksInOrder) {
  struct Case {
    void (*edit)(ClosableLayerInputs&);
    const char* control;
    const char* message;
  };
  // The first edit clears both poster sizes to show that the width is asked for first. The code
  // mode case also empties the layer picture, yet the complaint is about the code, which layer()
  // leaves empty.
  const Case cases[] = {
      {[](ClosableLayerInputs& i) { i.posterWidth.clear(); i.posterHeight.clear(); }, "背景海报宽度编辑框", "请输入海报宽度"},
      {[](ClosableLayerInputs& i) { i.posterHeight.clear(); }, "背景海报高度编辑框", "请输入海报高度"},
      {[](ClosableLayerInputs& i) { i.posterAddress.clear(); }, "背景海报地址编辑框", "请输入海报地址"},
      {[](ClosableLayerInputs& i) { i.layerWidth.clear(); }, "编辑框_关闭层宽度", "请输入关闭层宽度"},
      {[](ClosableLayerInputs& i) { i.layerHeight.clear(); }, "编辑框_关闭层高度", "请输入关闭层高度"},
      {[](ClosableLayerInputs& i) { i.layerPicture.clear(); }, "编辑框_关闭层图片", "请输入关闭层图片地址"},
      {[](ClosableLayerInputs& i) { i.layerLink.clear(); }, "编辑框_关闭层跳转链接", "请输入关闭层跳转链接"},
      // Code mode checks the code alone, not the picture fields.
      {[](ClosableLayerInputs& i) { i.codeMode = true; i.layerPicture.clear(); }, "关闭层代码内容编辑框", "请输入关闭层代码内容"},
      {[](ClosableLayerInputs& i) { i.closeWidth.clear(); }, "编辑框_关闭层按钮宽度", "请输入关闭层按钮宽度"},
      {[](ClosableLayerInputs& i) { i.closeTop.clear(); }, "编辑框_关闭按钮距海报顶", "请输入关闭按钮距海报顶"},
      {[](ClosableLayerInputs& i) { i.closePicture.clear(); }, "编辑框_关闭按钮图片", "请输入关闭按钮图片地址"},
      {[](ClosableLayerInputs& i) { i.expandWidth.clear(); }, "编辑框_展开层按钮宽度", "请输入展开层按钮宽度"},
      {[](ClosableLayerInputs& i) { i.expandLeft.clear(); }, "编辑框_展开按钮距海报左", "请输入展开按钮距海报左"},
      {[](ClosableLayerInputs& i) { i.expandPicture.clear(); }, "编辑框_展开按钮图片", "请输入展开按钮图片地址"},
  };
  for (const Case& c : cases) {
    // Starts from complete inputs each time, so that no earlier edit can cause the complaint.
    ClosableLayerInputs in = layer();
    c.edit(in);
    const Outcome out = run(in);
    EXPECT_EQ(out.kind, Outcome::Kind::Invalid) << c.message;
    EXPECT_EQ(out.control, c.control);
    EXPECT_EQ(out.message, c.message);
  }
  // With "显示" clear the expand fields are not checked.
  ClosableLayerInputs in = layer();
  in.showExpand = false;
  in.expandWidth.clear();
  in.expandPicture.clear();
  EXPECT_TRUE(run(in).delivered());
}

TEST(ClosableLayer, UnusableTemplateCopiesNothing) {
  ClosableLayerInputs in = layer();
  // A whole poster needs well-formed markers as well, although it does not cut the part out, so
  // both modes must refuse the same templates.
  for (bool carousel : {false, true}) {
    in.carousel = carousel;
    // An empty store stands for an absent file, the damaged one below for a file that is there but
    // unreadable. Both give the same message.
    test::MemoryTemplates none;
    EXPECT_EQ(generateClosableLayer(in, none).message, "可关闭层代码数据缺失！");
    test::MemoryTemplates damaged;
    damaged.damage(kClosableLayerFile);
    const Outcome out = generateClosableLayer(in, damaged);
    EXPECT_EQ(out.kind, Outcome::Kind::Failed);
    EXPECT_EQ(out.message, "可关闭层代码数据缺失！");
    // The three texts have no markers, an opening one without its end, and a pair in the wrong
    // order.
    for (const char* text : {"no markers 关闭层内容", "【unclosed 关闭层内容", "】【reversed"}) {
      const Outcome bad = run(in, text);
      EXPECT_EQ(bad.kind, Outcome::Kind::Failed) << text;
      EXPECT_EQ(bad.message, "可关闭层代码数据缺失！");
    }
  }
}

TEST(ClosableLayer, ShippedTemplateLeavesNoWordBehind) {
  const std::string source = test::readableTemplate("可关闭层代码");
  // Stops here if the template could not be read, since generating from an empty text would only
  // hide the cause.
  ASSERT_FALSE(source.empty());
  for (bool carousel : {false, true}) {
    ClosableLayerInputs in = layer();
    in.carousel = carousel;
    // An effect other than scrollx, so that finding that word in the result can only mean it was
    // not replaced.
    in.effect = LayerEffect::ScrollY;
    const Outcome out = run(in, source.c_str());
    ASSERT_TRUE(out.delivered());
    for (const char* word : {"海报", "关闭层", "关闭按钮", "展开按钮", "偏移", "是否显示", "【", "】", "scrollx"})
      EXPECT_EQ(out.text.find(word), std::string::npos) << carousel << " " << word;
    EXPECT_NE(out.text.find("'effect':'scrolly'"), std::string::npos);
    EXPECT_NE(out.text.find("data-widget-type=\"Slide\""), std::string::npos);
    // The automatic margin must appear in carousel mode and be absent from the whole poster.
    EXPECT_EQ(out.text.find("margin-left:auto") != std::string::npos, carousel);
    // The reverse holds for the poster's own offset, 1920 / 2 = 960 to the left: it lies outside
    // the marked part and is absent in carousel mode.
    EXPECT_EQ(out.text.find("left:-960px") != std::string::npos, !carousel);
  }
}
