#include <gtest/gtest.h>

#include "core/fill.h"
#include "core/generation.h"

using namespace velmora;

TEST(FillPlaceholder, EveryOrFirstOccurrenceScannedOnce) {
  EXPECT_EQ(fillPlaceholder("宽度-宽度-宽度", "宽度", "950"), "950-950-950");
  EXPECT_EQ(fillPlaceholder("宽度-宽度", "宽度", "9", true), "9-宽度");
  // A value holding the word is not replaced again in the same call.
  EXPECT_EQ(fillPlaceholder("a宽度b", "宽度", "宽度宽度"), "a宽度宽度b");
  EXPECT_EQ(fillPlaceholder("Width width", "width", "x"), "Width x");  // case-sensitive
  EXPECT_EQ(fillPlaceholder("abc", "", "x"), "abc");
}

TEST(ApplyFills, UserTextIsNeverRewrittenButProgramTextIs) {
  const std::string tpl = "[全屏内容][上间距][下间距]";
  const std::vector<Fill> fills = {
      userFill("全屏内容", "<p>上间距 下间距</p>"),
      userFill("上间距", "10"),
      computedFill("下间距", "490"),
  };
  EXPECT_EQ(applyFills(tpl, fills), "[<p>上间距 下间距</p>][10][490]");
  // Program-built text is filled by later words.
  EXPECT_EQ(applyFills("[块]", {computedFill("块", "<b>名称</b>"), computedFill("名称", "甲")}), "[<b>甲</b>]");
  // Many user values keep their own places.
  std::vector<Fill> many;
  std::string t;
  for (int i = 0; i < 5000; ++i) {
    t += "W" + std::to_string(i) + ";";
    many.push_back(userFill("W" + std::to_string(i) + ";", std::to_string(i) + ","));
  }
  std::string want;
  for (int i = 0; i < 5000; ++i) want += std::to_string(i) + ",";
  // Replacing "W1;" must not eat "W10;" etc. because every word ends with ";".
  EXPECT_EQ(applyFills(t, many), want);
}

TEST(Checks, FirstFailureInOrder) {
  EXPECT_FALSE(firstFailure({required("a", "x", "请输入a"), holdsCode("b", "<p>")}));
  auto bad = firstFailure({required("a", "", "请输入a"), required("b", "", "请输入b")});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->control, "a");
  EXPECT_EQ(bad->message, "请输入a");
  // Spaces count as filled.
  EXPECT_FALSE(firstFailure({required("a", "  ", "请输入a")}));
  auto code = firstFailure({holdsCode("c", "plain words")});
  ASSERT_TRUE(code);
  EXPECT_EQ(code->title, "内容出错！");
  EXPECT_TRUE(code->clearControl);
}
