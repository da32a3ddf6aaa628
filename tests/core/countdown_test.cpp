/*
 * Checks the countdown generator by filling in its inputs, running it with the templates from the
 * settings and comparing the result. One test compares the whole markup byte for byte, blanks and
 * CR LF included. Another looks for single typed values that must pass through unchanged, and the
 * last one fills the fields one by one to fix the order in which missing input is reported.
 */
#include <gtest/gtest.h>

#include "core/template_store.h"
#include "tools/widgets/countdown.h"

using namespace velmora;

namespace {

// The values go in by position: year, month, day, hour, minute, second, background, end content.
// Only the month and the end content vary between tests.
CountdownInputs countdown(std::string month = "11", std::string end = "") {
  return {"2015", std::move(month), "11", "23", "59", "59", "https://img.example/bg.png", std::move(end)};
}

Outcome run(const CountdownInputs& in) { return generateCountdown(in, TemplateStore::fromSettings()); }

}  // namespace

TEST(Countdown, WritesTheTwelveLines) {
  const Outcome out = run(countdown());
  ASSERT_TRUE(out.delivered()) << out.message;
  EXPECT_EQ(out.message, "生成倒计时代码成功！快CTRL+V粘贴到店铺吧！");
  const std::string blanks(12, ' ');
  std::string want =
      "<div style=\"width:250px; height:30px; background:url(https://img.example/bg.png) no-repeat\">\r\n"
      "<div class=\"J_TWidget\" data-widget-type=\"Countdown\" data-widget-config=\"{'endTime':'2015-11-11 23:59:59',"
      "'interval':1000,'timeRunCls':'.ks-countdown-run','timeUnitCls':{'d':'.ks-d','h':'.ks-h','m':'.ks-m','s':'.ks-s'},"
      "'minDigit':2,'timeEndCls':'.ks-countdown-end'}\">\r\n" +
      blanks +
      "<div class=\"ks-countdown-run\" style=\"color:#000000;font-family:microsoft yahei;font-weight:bold;font-size:24px; "
      "line-height:30px;\">\r\n";
  // The four units differ in nothing but the letter of their class.
  for (const char* unit : {"d", "h", "m", "s"})
    want += blanks + "<span class=\"ks-" + unit +
            "\" style=\" width:24px; height:24px;float:left; margin-right:32px;\">00</span>\r\n";
  want += blanks + "</div>\r\n" + blanks + "<div class=\"ks-countdown-end\">\r\n" + blanks + "\r\n" + blanks +
          "</div>\r\n" + std::string(9, ' ') + "</div></div>\r\n";
  EXPECT_EQ(out.text, want);
}

TEST(Countdown, ValuesGoInAsTyped) {
  struct Case { CountdownInputs in; std::string want; };
  const Case cases[] = {
      {countdown("1"), "'endTime':'2015-1-11 23:59:59'"},
      // The date words are single characters: the user's own text keeps them.
      {countdown("11", "<p>2016年1月见，时分秒</p>"), "<p>2016年1月见，时分秒</p>"},
      {countdown("11", "倒计时结束显示的内容(没有则无需填写)"), "倒计时结束显示的内容(没有则无需填写)"},
  };
  for (const Case& c : cases) {
    const Outcome out = run(c.in);
    ASSERT_TRUE(out.delivered());
    EXPECT_NE(out.text.find(c.want), std::string::npos) << c.want;
  }
}

TEST(Countdown, ChecksInOrder) {
  const char* controls[] = {"年编辑框", "月编辑框", "日编辑框", "时编辑框", "分编辑框", "秒编辑框", "倒计时背景图片编辑框1"};
  const char* messages[] = {"请输入年份", "请输入月份", "请输入天数", "请输入小时", "请输入分钟", "请输入秒钟", "请输入背景图片"};
  CountdownInputs in;
  std::string* fields[] = {&in.year, &in.month, &in.day, &in.hour, &in.minute, &in.second, &in.background};
  // Every pass finds fields 0 to i-1 filled and the rest empty, so the complaint must be about
  // field i: the first pass names the year, the seventh the background. Reordering the checks
  // breaks this loop.
  for (int i = 0; i < 7; ++i) {
    const Outcome out = run(in);
    EXPECT_EQ(out.kind, Outcome::Kind::Invalid);
    EXPECT_EQ(out.control, controls[i]);
    EXPECT_EQ(out.message, messages[i]);
    *fields[i] = "1";
  }
  EXPECT_TRUE(run(in).delivered());  // the end content is optional
}
