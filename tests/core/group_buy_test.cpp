/*
 * Checks how generateGroupBuy turns a filled form and one of two template files into finished
 * text, for a countdown to a date or for a fixed count of days, hours and minutes. One helper
 * builds a complete form and another an in-memory template source, so each case changes little and
 * the whole result can be compared. The tests go from filling, through absent or unreadable files,
 * to the order of the field checks, and end with the same generator run on the templates the
 * settings point to.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/template_store.h"
#include "tools/widgets/group_buy.h"

using namespace velmora;

namespace {

// Templates that show every word in order; a file mapped to nullopt fails its check.
class MemoryTemplates : public TemplateSource {
 public:
  // The optional keeps two failures apart: without a key the file is absent, while a key holding
  // nullopt makes exists say true and load give nothing.
  std::map<std::string, std::optional<std::string>, std::less<>> files;
  bool exists(std::string_view name) const override { return files.find(name) != files.end(); }
  std::optional<std::string> load(std::string_view name) const override {
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : it->second;
  }
};

MemoryTemplates bothFiles() {
  MemoryTemplates t;
  t.files["团购倒计时z.txt"] = "z|宽度|主图图片地址|宝贝链接地址|今日团购：宝贝标题|优惠价|原价|折扣|购买人数|年份-月份-日期 小时:分钟:秒钟";
  // The unit characters stand right behind the words, so with 2, 2 and 2 the piece 日期天小时时分钟分
  // becomes 2天2时2分. Here 日期 takes the day count, in the other file the day of the month.
  t.files["团购倒计时w.txt"] = "w|宽度|主图图片地址|宝贝链接地址|今日团购：宝贝标题|优惠价|原价|折扣|购买人数|日期天小时时分钟分";
  return t;
}

// Fills the fields of both panels, so a case can blank or change one and know that no other field
// stops the job.
GroupBuyInputs groupBuy(bool running, std::string width = "天猫990") {
  GroupBuyInputs in;
  in.width = std::move(width);
  in.picture = "p.jpg";
  in.link = "https://item.example/1";
  in.title = "羽绒服";
  in.prefix = "今日团购：";
  in.groupPrice = "178.00";
  in.listPrice = "369.00";
  in.discount = "4.5";
  in.buyers = "1180";
  in.running = running;
  in.year = "2025";
  in.month = "03";
  in.day = "07";
  in.hour = "09";
  in.minute = "05";
  in.second = "03";
  in.days = "2";
  in.hours = "2";
  in.minutes = "2";
  return in;
}

}  // namespace

TEST(GroupBuy, FillsTheChosenFile) {
  struct Case { GroupBuyInputs in; const char* want; };
  // Title and prefix are built from template words. Replacing word after word over the growing
  // result would turn 原价清仓 into 369.00清仓; the expected text keeps it.
  GroupBuyInputs ownWords = groupBuy(false);
  ownWords.title = "24小时发货 原价清仓";
  ownWords.prefix = "宽度优惠价：";
  GroupBuyInputs fixedNoDate = groupBuy(false, "淘宝950");
  fixedNoDate.year = fixedNoDate.month = fixedNoDate.day = fixedNoDate.hour = fixedNoDate.minute = fixedNoDate.second = "";
  const Case cases[] = {
      {groupBuy(true), "z|990|p.jpg|https://item.example/1|今日团购：羽绒服|178.00|369.00|4.5|1180|2025-03-07 09:05:03"},
      {groupBuy(false, "淘宝950"), "w|950|p.jpg|https://item.example/1|今日团购：羽绒服|178.00|369.00|4.5|1180|2天2时2分"},
      // The date fields play no part in the fixed countdown.
      {fixedNoDate, "w|950|p.jpg|https://item.example/1|今日团购：羽绒服|178.00|369.00|4.5|1180|2天2时2分"},
      // Words inside the user's own values stay.
      {ownWords, "w|990|p.jpg|https://item.example/1|宽度优惠价：24小时发货 原价清仓|178.00|369.00|4.5|1180|2天2时2分"},
  };
  for (const Case& c : cases) {
    const Outcome out = generateGroupBuy(c.in, bothFiles());
    ASSERT_TRUE(out.delivered()) << out.message;
    EXPECT_EQ(out.text, c.want);
    EXPECT_EQ(out.message, "生成并复制成功！");
  }
}

// The first two cases drop the file that the chosen countdown does not read; the last two leave
// the name in place but make load of the chosen file fail. Both ways must give the same message
// and no text.
TEST(GroupBuy, BothFilesMustBeWhole) {
  struct Case { const char* drop; const char* damage; bool running; };
  const Case cases[] = {
      {"团购倒计时z.txt", nullptr, false},  // the fixed one alone is not enough
      {"团购倒计时w.txt", nullptr, true},
      {nullptr, "团购倒计时w.txt", false},
      {nullptr, "团购倒计时z.txt", true},
  };
  for (const Case& c : cases) {
    MemoryTemplates t = bothFiles();
    if (c.drop) t.files.erase(c.drop);
    if (c.damage) t.files[c.damage] = std::nullopt;
    const Outcome out = generateGroupBuy(groupBuy(c.running), t);
    EXPECT_EQ(out.kind, Outcome::Kind::Failed);
    EXPECT_EQ(out.message, "团购倒计时代码数据缺失！");
    EXPECT_TRUE(out.text.empty());
  }
}

// All fields start blank and one is filled per step, so each call stops at the first field still
// empty. This fixes the order of the checks along with control and message.
TEST(GroupBuy, ChecksOnlyTheChosenPanel) {
  struct Step { std::string GroupBuyInputs::*field; const char* control; const char* message; };
  const std::vector<Step> common = {
      {&GroupBuyInputs::picture, "图片地址编辑框", "请输入宝贝图片地址"},
      {&GroupBuyInputs::link, "宝贝链接编辑框", "请输入宝贝链接地址"},
      {&GroupBuyInputs::title, "宝贝标题编辑框", "请输入宝贝标题"},
      {&GroupBuyInputs::prefix, "编辑框_标题前缀", "请输入标题前缀，如:今日团购、冰点促销、年终大促"},
      {&GroupBuyInputs::groupPrice, "优惠价编辑框", "请输入优惠价"},
      {&GroupBuyInputs::listPrice, "原价编辑框", "请输入原价"},
      {&GroupBuyInputs::discount, "折扣编辑框", "请输入折扣"},
      {&GroupBuyInputs::buyers, "购买人数编辑框", "请输入购买人数"},
  };
  const std::vector<Step> running = {
      {&GroupBuyInputs::year, "编辑框_年", "请输年份"},   {&GroupBuyInputs::month, "编辑框_月", "请输月份"},
      {&GroupBuyInputs::day, "编辑框_日", "请输日期"},    {&GroupBuyInputs::hour, "编辑框_时", "请输小时"},
      {&GroupBuyInputs::minute, "编辑框_分", "请输分钟"}, {&GroupBuyInputs::second, "编辑框_秒", "请输秒钟"},
  };
  const std::vector<Step> fixed = {
      {&GroupBuyInputs::days, "天数编辑框", "请输天数"},
      {&GroupBuyInputs::hours, "小时数编辑框", "请输小时"},
      {&GroupBuyInputs::minutes, "分钟数编辑框", "请输分钟"},
  };
  for (bool isRunning : {true, false}) {
    std::vector<Step> steps = common;
    for (const Step& s : isRunning ? running : fixed) steps.push_back(s);
    GroupBuyInputs in = groupBuy(isRunning);
    // Both panels are cleared, so the final delivered check also proves that empty fields of the
    // other panel do not stop the job.
    for (const Step& s : common) in.*s.field = "";
    for (const Step& s : running) in.*s.field = "";
    for (const Step& s : fixed) in.*s.field = "";
    for (const Step& s : steps) {
      const Outcome out = generateGroupBuy(in, bothFiles());
      EXPECT_EQ(out.kind, Outcome::Kind::Invalid);
      EXPECT_EQ(out.control, s.control);
      EXPECT_EQ(out.message, s.message);
      in.*s.field = "1";
    }
    EXPECT_TRUE(generateGroupBuy(in, bothFiles()).delivered()) << isRunning;
  }
}

// The built files: every word filled, and the running one holds a countdown widget.
TEST(GroupBuyTemplates, BuiltFilesFillEveryWord) {
  const TemplateStore store = TemplateStore::fromSettings();
  const char* words[] = {"宽度", "主图图片地址", "宝贝链接地址", "宝贝标题", "今日团购：", "优惠价", "原价",
                         "折扣", "购买人数", "年份", "月份", "日期", "小时", "分钟", "秒钟"};
  for (bool running : {true, false}) {
    const Outcome out = generateGroupBuy(groupBuy(running), store);
    ASSERT_TRUE(out.delivered()) << out.message;
    for (const char* w : words) {
      // This word cannot be searched for as a leftover, because the form's own prefix is the same
      // text and belongs in the result.
      if (std::string(w) != "今日团购：") {
        EXPECT_EQ(out.text.find(w), std::string::npos) << running << " keeps " << w;
      }
    }
    EXPECT_NE(out.text.find("width:990px"), std::string::npos);
    EXPECT_NE(out.text.find("今日团购："), std::string::npos);  // the prefix itself
    EXPECT_EQ(out.text.find("data-widget-type=\"Countdown\"") != std::string::npos, running);
    if (running) {
      EXPECT_NE(out.text.find("'endTime':'2025-03-07 09:05:03'"), std::string::npos);
    }
  }
}
