/*
 * Checks the four-item campaign module at two levels: the two template files against each other,
 * then the code generated from them. The helper campaign() builds complete inputs whose values end
 * in their item number, and run() passes them to the generator with the configured template store.
 * The tests then count or find fragments of the output, or empty the inputs and refill them one by
 * one to follow the order of the checks.
 */
#include <gtest/gtest.h>

#include "core/form_templates.h"
#include "core/template_store.h"
#include "tools/widgets/campaign_module.h"

using namespace velmora;

namespace {

CampaignModuleInputs campaign(bool wide) {
  CampaignModuleInputs in;
  in.wide = wide;
  for (int k = 1; k <= 4; ++k) {
    CampaignItem& item = in.items[k - 1];
    const std::string n = std::to_string(k);
    item.marketPrice = "399.0" + n;
    item.campaignPrice = "99.0" + n;
    item.title = "标题" + n;
    item.link = "https://item.example/" + n;
    item.picture = "https://img.example/" + n + ".jpg";
  }
  return in;
}

Outcome run(const CampaignModuleInputs& in) { return generateCampaignModule(in, TemplateStore::fromSettings()); }

// Counts overlapping matches too, because the search resumes one character after each hit.
std::size_t count(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(CampaignModule, TheTwoWidthsDifferOnlyInSizes) {
  const std::string narrow(*formTemplate("campaign_module_950.html"));
  std::string wide = narrow;
  // Old and new sizes are all three characters long, so one step of 3 serves both the replacement
  // and the jump past it.
  for (auto [from, to] : {std::pair{"230", "240"}, std::pair{"950", "990"}})
    for (auto at = wide.find(from); at != std::string::npos; at = wide.find(from, at + 3)) wide.replace(at, 3, to);
  EXPECT_EQ(wide, *formTemplate("campaign_module_990.html"));
  // Three gaps of 10 between four columns fill the width exactly: 4 × 230 + 3 × 10 = 950, and in
  // the wide file 4 × 240 + 30 = 990.
  EXPECT_EQ(count(narrow, "width:230px;height:auto;float:left;margin-left:10px;"), 3u);
  EXPECT_EQ(count(narrow, "class=\"J_CartPluginTrigger\""), 4u);
}

TEST(CampaignModule, FillsFourItems) {
  for (bool wide : {false, true}) {
    CampaignModuleInputs in = campaign(wide);
    in.items[0].marketLabel = "原价";
    in.items[2].marketLabel = "专柜价";
    in.items[3].title = "市场价4 狂欢价格1";  // the user's own words stay
    const Outcome out = run(in);
    ASSERT_TRUE(out.delivered()) << out.message;
    EXPECT_EQ(out.message, "生成模板代码并复制成功！快CTRL+V到店铺看看效果吧！");
    const std::string& t = out.text;
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test.
    EXPECT_EQ(t.rfind(wide ? "<div style=\"width:990px;" : "<div style=\"width:950px;", 0), 0u);
    EXPECT_EQ(count(t, wide ? "width:240px" : "width:230px"), 4u * 7);
    // No input contains 230 or 240, so a hit could only be a size belonging to the other width.
    EXPECT_EQ(count(t, wide ? "230" : "240"), 0u);
    EXPECT_NE(t.find(" 原价：<span style=\"font-family:微软雅黑;\">￥399.01</span>"), std::string::npos);
    EXPECT_NE(t.find(" 专柜价：<span style=\"font-family:微软雅黑;\">￥399.03</span>"), std::string::npos);
    // Item 2 was given no label of its own and shows the default word, while items 1 and 3 show
    // theirs.
    EXPECT_NE(t.find(" 市场价：<span style=\"font-family:微软雅黑;\">￥399.02</span>"), std::string::npos);
    EXPECT_NE(t.find(" 12.12狂欢价：99.04"), std::string::npos);
    EXPECT_NE(t.find(">市场价4 狂欢价格1</div>"), std::string::npos);
    EXPECT_EQ(count(t, "href=\"https://item.example/3\""), 3u);
    EXPECT_EQ(count(t, "<img src=\"https://img.example/2.jpg\""), 1u);
  }
}

TEST(CampaignModule, ChecksItemByItem) {
  CampaignModuleInputs in = campaign(false);
  // Holds pointers into the items of the inputs above, so those inputs must stay in place until
  // the last step has run.
  std::vector<std::pair<std::string*, std::string>> steps;
  for (int k = 1; k <= 4; ++k) {
    CampaignItem& item = in.items[k - 1];
    const std::string n = std::to_string(k);
    steps.push_back({&item.marketPrice, "市场价格编辑框" + n + "|请输入宝贝" + n + "市场价"});
    steps.push_back({&item.campaignPrice, "狂欢价格编辑框" + n + "|请输入宝贝" + n + "狂欢价"});
    steps.push_back({&item.picture, "宝贝图片编辑框" + n + "|请输入宝贝" + n + "图片"});
    steps.push_back({&item.link, "宝贝地址编辑框" + n + "|请输入宝贝" + n + "地址"});
    steps.push_back({&item.title, "宝贝标题编辑框" + n + "|请输入宝贝" + n + "标题"});
    // Assigning an empty item clears the fields without moving them, so the pointers just stored
    // stay valid.
    item = CampaignItem{};
    item.marketLabel = item.campaignLabel = "";  // label words are not checked
  }
  // Each run must name the first field still empty, which is then filled so that the next run gets
  // one check further. The order of the steps is therefore the order of the checks: item by item,
  // with picture before link before title.
  for (auto& [field, want] : steps) {
    const Outcome out = run(in);
    EXPECT_EQ(out.kind, Outcome::Kind::Invalid);
    EXPECT_EQ(out.control + "|" + out.message, want);
    *field = "1";
  }
  EXPECT_TRUE(run(in).delivered());
}
