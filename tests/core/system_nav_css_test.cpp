/*
 * Fills the words of a stylesheet template from navigation options and checks the resulting text.
 * Most tests put a small template into an in-memory store, start from one set of default inputs,
 * change a field or two and look for the affected pieces in the output. The small template holds
 * the words in labelled slots such as "c:", so a failure points at the word that went wrong. The
 * last test runs the same generator on the built template and checks that no word is left over.
 */
#include <gtest/gtest.h>

#include "tests/support/memory_templates.h"

#include <map>

#include "core/template_store.h"
#include "tools/widgets/system_nav_css.h"

using namespace velmora;
using velmora::test::MemoryTemplates;

namespace {


// Every word, each divider as the tool's template writes it, and the transition twice.
const char* const kSmall =
    "h:主导航高度;f:字体选择;s:字体大小;c:主导航字体颜色;g:分类间隔大小;"
    "d:是否显示主分割线px 主分割线样式 主分割线颜色;t:transition:all .2s ease;u:transition:all .2s ease;"
    "bg:主导航背景颜色;a:所有分类背景色,所有分类滑过背景色,所有分类字体颜色,所有分类滑过字体颜色;"
    "p:当前页背景颜色,当前页文字颜色;o:分类链接滑过背景颜色,分类链接滑过字体颜色;v:是否显示所有分类弹出;"
    "e:是否显示所有分类二级分割线px 所有二级分割线样式 所有二级分割线颜色;"
    "2:所有分类弹出背景色,弹出二级滑过背景颜色,弹出二级文字颜色,弹出二级滑过文字颜色;"
    "3:弹出三级背景颜色,弹出三级滑过背景颜色,弹出三级文字颜色,弹出三级滑过文字颜色;"
    "sh:二级高度;sd:是否显示主二级分割线px 主二级分割线样式 主二级分割线颜色;"
    "m:主二级背景颜色,主二级滑过背景颜色,主二级文字颜色,主二级滑过文字颜色";

// Several colours are left empty on purpose, so the expected text shows that an empty colour
// removes its word. The transition and the all-categories list are not set here; they are on
// through the initial values of the struct.
SystemNavCssInputs defaults() {
  SystemNavCssInputs in;
  in.height = "30";
  in.font = "宋体";
  in.fontSize = "12";
  in.spacing = "20";
  in.background = "#C40000";
  in.textColour = "#ff0000";
  in.hoverText = "#000";
  in.divider = {true, "", "实线"};
  in.transitionTime = "0.3";
  in.allDivider = {true, "", "实线"};
  in.subHeight = "30";
  in.subDivider = {true, "", "实线"};
  return in;
}

class SystemNavCss : public ::testing::Test {
 protected:
  void SetUp() override { store_.files[kSystemNavCssFile] = kSmall; }
  std::string run(const SystemNavCssInputs& in) {
    // EXPECT is used because a failing ASSERT needs a function that returns nothing, and this one
    // returns the text.
    const Outcome o = generateSystemNavCss(in, store_);
    EXPECT_TRUE(o.delivered()) << o.message;
    EXPECT_EQ(o.message, "复制成功！");
    return o.text;
  }
  MemoryTemplates store_;
};

}  // namespace

// A divider that is on becomes 1px, its style and its colour. With 实线 and no colour that gives
// "1px solid " with a blank before the semicolon. In the transition only the time changes, from
// .2s to 0.3s.
TEST_F(SystemNavCss, DefaultsFillEveryWord) {
  EXPECT_EQ(run(defaults()),
            "h:30;f:宋体;s:12;c:#ff0000;g:20;d:1px solid ;t:transition:all 0.3s ease;u:transition:all 0.3s ease;"
            "bg:#C40000;a:,,,;p:,;o:,#000;v:block;e:1px solid ;2:,,,;3:,,,;sh:30;sd:1px solid ;m:,,,");
}

TEST_F(SystemNavCss, OptionsChangeTheirWordsOnly) {
  struct Case {
    const char* what;
    std::function<void(SystemNavCssInputs&)> change;
    std::vector<std::string> holds;
  };
  // Turning a divider off writes 0px alone and drops the style and colour even when they are set.
  // Turning the transition off removes the whole declaration, which leaves ";t:u:bg:" with nothing
  // between the labels.
  const Case cases[] = {
      {"main divider off", [](SystemNavCssInputs& in) { in.divider = {false, "#eee", "虚线"}; },
       {"d:0px;", "e:1px solid ;", "sd:1px solid ;"}},
      {"all-categories divider dashed", [](SystemNavCssInputs& in) { in.allDivider = {true, "#ccc", "虚线"}; },
       {"d:1px solid ;", "e:1px dashed #ccc;"}},
      {"second level divider off", [](SystemNavCssInputs& in) { in.subDivider.on = false; }, {"sd:0px;", "d:1px solid ;"}},
      {"unknown style keeps its word", [](SystemNavCssInputs& in) { in.divider.style = "点线"; },
       {"d:1px 主分割线样式 ;"}},
      {"css3 off", [](SystemNavCssInputs& in) { in.transition = false; }, {";t:u:bg:"}},
      {"empty time", [](SystemNavCssInputs& in) { in.transitionTime = ""; }, {"t:transition:all s ease;"}},
      {"all categories hidden", [](SystemNavCssInputs& in) { in.showAllCategories = false; }, {"v:none;"}},
      {"no font chosen", [](SystemNavCssInputs& in) { in.font = ""; }, {"f:字体选择;"}},
      {"yahei", [](SystemNavCssInputs& in) { in.font = "微软雅黑"; }, {"f:微软雅黑;"}},
      {"levels in order",
       [](SystemNavCssInputs& in) {
         // The index follows the order of the words in the template: 0 background, 1 hover
         // background, 2 text, 3 hover text. So second[3] ends up in the fourth place of "2:".
         in.second[0] = "#a0";
         in.second[3] = "#a3";
         in.third[1] = "#b1";
         in.sub[2] = "#c2";
         in.allText = "#d";
         in.currentBackground = "#e";
       },
       {"2:#a0,,,#a3;", "3:,#b1,,;", "m:,,#c2,", "a:,,#d,;", "p:#e,;"}},
      // A colour typed as a word of a later step is the user's own text.
      {"user words stay", [](SystemNavCssInputs& in) { in.textColour = "二级高度 .2s"; }, {"c:二级高度 .2s;"}},
  };
  for (const Case& c : cases) {
    // Begin again from the defaults for each case, so that no option carries over from the one
    // before.
    SystemNavCssInputs in = defaults();
    c.change(in);
    const std::string out = run(in);
    for (const std::string& h : c.holds) EXPECT_NE(out.find(h), std::string::npos) << c.what << ": " << h << "\n" << out;
  }
}

// Only the exact spelling transition:all .2s ease; is recognised. With a blank after the colon the
// declaration stays as it is, even though the transition is switched off.
TEST_F(SystemNavCss, TransitionWrittenDifferentlyKeepsItsTime) {
  store_.files[kSystemNavCssFile] = "a{transition: all .2s ease;}b{transition:all .2s ease;}";
  SystemNavCssInputs in = defaults();
  in.transition = false;
  EXPECT_EQ(run(in), "a{transition: all .2s ease;}b{}");
}

TEST_F(SystemNavCss, MissingOrDamagedTemplate) {
  for (int variant = 0; variant < 2; ++variant) {
    // The first pass has no entry for the file, and the second has an entry without content. Both
    // must end in the same failure with no text.
    if (variant == 0) store_.files.clear();
    else store_.files[kSystemNavCssFile] = std::nullopt;
    const Outcome o = generateSystemNavCss(defaults(), store_);
    EXPECT_EQ(o.kind, Outcome::Kind::Failed);
    EXPECT_EQ(o.message, "系统导航CSS数据缺失！");
    EXPECT_TRUE(o.text.empty());
  }
}

// The shipped stylesheet: no word left, dividers and transitions as the options say.
TEST(SystemNavCssTemplate, BuiltFileFillsWhole) {
  const TemplateStore store = TemplateStore::fromSettings();
  const char* const words[] = {"主导航", "字体选择", "字体大小", "分类间隔", "分割线", "所有分类", "当前页", "分类链接",
                               "是否显示", "弹出二级", "弹出三级", "二级高度", "主二级", ".2s"};
  SystemNavCssInputs in = defaults();
  Outcome o = generateSystemNavCss(in, store);
  ASSERT_TRUE(o.delivered()) << o.message;
  // The list includes .2s, so a transition that was not filled is caught too; the default time 0.3
  // does not contain it.
  for (const char* w : words) EXPECT_EQ(o.text.find(w), std::string::npos) << w;
  EXPECT_NE(o.text.find("transition:all 0.3s ease;"), std::string::npos);
  EXPECT_NE(o.text.find("display:block;"), std::string::npos);
  EXPECT_NE(o.text.find("1px solid ;"), std::string::npos);
  EXPECT_NE(o.text.find("font-family:宋体;"), std::string::npos);

  in.transition = false;
  // With everything off the words must still all be gone, which shows that switching an option off
  // also consumes its words.
  in.divider.on = in.allDivider.on = in.subDivider.on = false;
  in.showAllCategories = false;
  o = generateSystemNavCss(in, store);
  ASSERT_TRUE(o.delivered());
  for (const char* w : words) EXPECT_EQ(o.text.find(w), std::string::npos) << w;
  // This holds only if each transition in the built template uses the exact spelling the generator
  // looks for.
  EXPECT_EQ(o.text.find("transition"), std::string::npos);
  EXPECT_EQ(o.text.find("solid"), std::string::npos);
  EXPECT_NE(o.text.find(":0px;"), std::string::npos);
  EXPECT_NE(o.text.find("display:none;"), std::string::npos);
}
