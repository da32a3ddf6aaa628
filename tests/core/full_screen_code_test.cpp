/*
 * Form inputs are turned into full-screen page code, and the resulting text, message and failing
 * control are compared exactly. In-memory templates made of nothing but a tag and the fill words
 * show which template was chosen and what each word became. Invalid input and unusable templates
 * must stop the generation with their own kinds of outcome. The last test uses the templates from
 * the settings instead and inspects the styles in the generated markup.
 */
#include <gtest/gtest.h>

#include "core/template_store.h"
#include "tests/support/memory_templates.h"
#include "tools/layout/full_screen_code.h"

using namespace velmora;
using velmora::test::MemoryTemplates;

namespace {

// Three small templates that show every word and which file was used.
class FullScreenStore : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"全屏代码", "全屏代码tb", "全屏代码tm"}) write(std::string(name) + ".txt", name);
  }
  void write(const std::string& file, const std::string& tag) {
    store_.set(file, tag + "|宽度|高度|全屏内容|上间距|下间距|偏移值");
  }
  const MemoryTemplates& store() const { return store_; }
  MemoryTemplates store_;
};

// Content comes last among the strings here so that it can have a default, but the struct takes it
// third. The fields are all text up to the footer flag, so a swapped order would still compile.
FullScreenCodeInputs inputs(std::string w, std::string h, std::string spacing, std::string edition,
                            bool footer = false, std::string content = "<p>x</p>") {
  return {std::move(w), std::move(h), std::move(content), std::move(spacing), std::move(edition), footer};
}

}  // namespace

// The last number is half the width in whole units, so 951 gives 475, and 基础版 adds 100 to make
// 575. An empty edition leaves 偏移值 unfilled. With the footer on, 天猫版 picks the tm template and 专业版
// the tb one.
TEST_F(FullScreenStore, FillsAndChoosesTheTemplate) {
  struct Case { FullScreenCodeInputs in; const char* want; };
  // The lower spacing is the whole part of the height minus the upper spacing: 500.8 and 20 give
  // 480, 300.9 and 7.5 give 292.5. Blank spacing counts as 0, which leaves 500.
  const Case cases[] = {
      {inputs("950", "500", "10", "专业版"), "全屏代码|950|500|<p>x</p>|10|490|475"},
      {inputs("950", "500", "10", "基础版"), "全屏代码|950|500|<p>x</p>|10|490|575"},
      {inputs("951", "500", "10", "天猫版"), "全屏代码|951|500|<p>x</p>|10|490|475"},
      {inputs("951", "500", "10", "基础版"), "全屏代码|951|500|<p>x</p>|10|490|575"},
      {inputs("950", "500.8", "20", "专业版"), "全屏代码|950|500.8|<p>x</p>|20|480|475"},
      {inputs("950", "300.9", "7.5", "专业版"), "全屏代码|950|300.9|<p>x</p>|7.5|292.5|475"},
      {inputs("950", "500", "", "专业版"), "全屏代码|950|500|<p>x</p>||500|475"},
      {inputs("1920", "500", "10", "天猫版", true), "全屏代码tm|1920|500|<p>x</p>|10|490|960"},
      {inputs("950", "500", "10", "专业版", true), "全屏代码tb|950|500|<p>x</p>|10|490|475"},
      {inputs("950", "500", "10", ""), "全屏代码|950|500|<p>x</p>|10|490|偏移值"},
      {inputs("９５０", "５００", "10", "专业版"), "全屏代码|９５０|５００|<p>x</p>|10|490|475"},
      // The user's own words stay as typed.
      {inputs("950", "500", "10", "专业版", false, "<i>上间距 偏移值</i>"),
       "全屏代码|950|500|<i>上间距 偏移值</i>|10|490|475"},
  };
  for (const Case& c : cases) {
    Outcome o = generateFullScreenCode(c.in, store());
    ASSERT_TRUE(o.delivered()) << c.want << " " << o.message;
    EXPECT_EQ(o.text, c.want);
    EXPECT_EQ(o.message, "生成代码并复制成功！快CTRL+V粘贴到店铺吧！");
  }
}

TEST_F(FullScreenStore, ChecksInOrder) {
  struct Case { FullScreenCodeInputs in; const char* control; const char* message; bool clear; };
  // Each of the first four rows fills one more field than the row before, so the reported control
  // shows which check runs first.
  const Case cases[] = {
      {inputs("", "", "10", "专业版", false, ""), "宽度编辑框", "请输入宽度", false},
      {inputs("950", "", "10", "专业版", false, ""), "高度编辑框", "请输入高度", false},
      {inputs("950", "500", "10", "专业版", false, ""), "全屏代码内容编辑框", "请输入您的内容", false},
      {inputs("950", "500", "10", "专业版", false, "plain words"), "全屏代码内容编辑框", "内容为代码形式哦！", true},
      // A length that reads as no number would be copied as broken CSS.
      {inputs("abc", "500", "10", "专业版"), "宽度编辑框", "请输入有效的数字：宽度", false},
      {inputs("950", "500px", "10", "专业版"), "高度编辑框", "请输入有效的数字：高度", false},
      {inputs("950", "500", "ten", "专业版"), "消除间距组合框", "请输入有效的数字：消除间距", false},
  };
  for (const Case& c : cases) {
    Outcome o = generateFullScreenCode(c.in, store());
    EXPECT_EQ(o.kind, Outcome::Kind::Invalid);
    EXPECT_EQ(o.control, c.control);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(o.clearControl, c.clear);
  }
}

TEST_F(FullScreenStore, AnyMissingOrDamagedFileStops) {
  for (const char* tag : {"全屏代码", "全屏代码tb", "全屏代码tm"}) {
    const std::string name = std::string(tag) + ".txt";
    store_.remove(name);
    // The default options never use tb or tm, yet each one missing stops the tool.
    Outcome o = generateFullScreenCode(inputs("950", "500", "10", "专业版"), store());
    EXPECT_EQ(o.kind, Outcome::Kind::Failed) << name;
    EXPECT_EQ(o.message, "全屏代码数据缺失！");
    // Put back before the next pass, so that just one template is absent each time.
    write(name, tag);
  }
  // A damaged template must be reported like an absent one, and no partial text may come back.
  store_.damage("全屏代码.txt");
  Outcome o = generateFullScreenCode(inputs("950", "500", "10", "专业版"), store());
  EXPECT_EQ(o.kind, Outcome::Kind::Failed);
  EXPECT_EQ(o.message, "全屏代码数据缺失！");
  EXPECT_TRUE(o.text.empty());
}

// The built templates: the middle box stands at the page centre with no width of its own,
// so a wide block cannot stretch the page past the screen's right edge; the block inside
// keeps its width and its place.
TEST(FullScreenTemplates, MiddleBoxHasNoWidthOfItsOwn) {
  const TemplateStore store = TemplateStore::fromSettings();
  for (bool footer : {false, true}) {
    for (const char* edition : {"专业版", "天猫版"}) {
      const Outcome o = generateFullScreenCode(inputs("1920", "500", "10", edition, footer), store);
      ASSERT_TRUE(o.delivered()) << o.message;
      const std::string& t = o.text;
      const std::size_t middle = t.find("left:50%;");
      ASSERT_NE(middle, std::string::npos) << t;
      // Cut at the closing quote so that only the middle box's own style is searched; the inner
      // block has a width of 1920px and would otherwise match.
      const std::string middleStyle = t.substr(middle, t.find('"', middle) - middle);
      EXPECT_NE(middleStyle.find("width:0;"), std::string::npos) << middleStyle;
      EXPECT_EQ(middleStyle.find("width:1920px"), std::string::npos) << middleStyle;
      // The inner block moves left by half its width, 1920 / 2 = 960, and up by the spacing of 10.
      // The search starts at the middle box, so a match before it does not count.
      EXPECT_NE(t.find("left:-960px;top:-10px;width:1920px;height:500px;", middle), std::string::npos) << t;
    }
  }
}
