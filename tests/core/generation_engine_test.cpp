#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "core/form_templates.h"
#include "core/generation.h"
#include "core/image_addresses.h"
#include "core/numbers.h"
#include "core/random_names.h"
#include "core/shop_edition.h"

using namespace velmora;

namespace {

// A template source held in memory, with a set of "damaged" names that exist but fail.
class Templates : public TemplateSource {
 public:
  std::map<std::string, std::string, std::less<>> files;
  std::set<std::string, std::less<>> damaged;
  bool exists(std::string_view name) const override {
    return files.count(name) || damaged.count(name);
  }
  std::optional<std::string> load(std::string_view name) const override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace

TEST(Checks, NumberRulesAndToolDecisions) {
  struct Case {
    FieldCheck check;
    bool fails;
  } cases[] = {
      {notNegative("g", "-5", "负"), true},
      {notNegative("g", "", "负"), true},  // an empty gap is refused like a negative one
      {notNegative("g", ".5", "负"), false},
      {notNegative("g", "+5", "负"), false},
      {notNegative("g", " 5", "负"), false},
      {notNegative("g", "０", "负"), false},
      {atLeast("s", "0.5", 1, "小"), true},
      {atLeast("s", "1", 1, "小"), false},
      {atLeast("s", "abc", 1, "小"), true},  // no number reads as 0
      {mustHold("a", "item.htm?id=1", "id=", "无"), false},
      {mustHold("a", "item.htm", "id=", "无"), true},
      {mustLack("a", "x.swf", "swf", "有"), true},
      {failsWhen(true, "c", "自定"), true},
      {failsWhen(false, "c", "自定"), false},
      // A field written into code must read as a number; empty is left to `required`.
      {number("w", "950"), false},
      {number("w", "９５０．５"), false},  // full width still reads as a number
      {number("w", " 12 "), false},
      {number("w", ""), false},
      {number("w", "abc"), true},
      {number("w", "12px"), true},
      {number("w", "1,5"), true},
      {number("w", "-"), true},
  };
  for (const Case& c : cases) {
    auto bad = firstFailure({c.check});
    EXPECT_EQ(bool(bad), c.fails) << c.check.text << " " << c.check.message;
    if (bad) {
      EXPECT_EQ(bad->control, c.check.control);
      EXPECT_EQ(bad->kind, Outcome::Kind::Invalid);
    }
  }
  // The message names the field, from the control name unless the tool names it.
  EXPECT_EQ(firstFailure({number("宽度编辑框", "abc")})->message, "请输入有效的数字：宽度");
  EXPECT_EQ(firstFailure({number("编辑框_关闭层宽度", "x")})->message, "请输入有效的数字：关闭层宽度");
  EXPECT_EQ(firstFailure({number("第一屏宽度编辑框1", "x")})->message, "请输入有效的数字：第一屏宽度");
  EXPECT_EQ(firstFailure({number("高度编辑框1", "x", "二级高度")})->message, "请输入有效的数字：二级高度");
  // The titled boxes carry their icon to the window.
  EXPECT_EQ(Outcome::warning("f", "m").icon, Icon::Critical);
  EXPECT_EQ(Outcome::warning("f", "m").title, "警告！");
  EXPECT_EQ(Outcome::notice("m").title, "提示！");
  EXPECT_EQ(Outcome::notice("m").icon, Icon::Information);
}

TEST(TemplateJobs, FileOrFormHeldTextThroughOneRoad) {
  Templates store;
  store.files["甲.txt"] = "[宽度][内容]";
  store.damaged.insert("乙.txt");

  TemplateJob job;
  job.requiredFiles = {"甲.txt", "乙.txt"};
  job.file = "甲.txt";
  job.fills = {userFill("宽度", "950"), userFill("内容", "宽度")};
  job.missingMessage = "甲数据缺失！";
  job.successMessage = "好";
  Outcome out = runTemplateJob(store, job);
  ASSERT_TRUE(out.delivered());
  EXPECT_EQ(out.text, "[950][宽度]");

  job.file = "乙.txt";  // exists but fails its check
  out = runTemplateJob(store, job);
  EXPECT_EQ(out.kind, Outcome::Kind::Failed);
  EXPECT_EQ(out.message, "甲数据缺失！");

  job.requiredFiles.push_back("丙.txt");  // one required file missing stops the job
  job.file = "甲.txt";
  EXPECT_EQ(runTemplateJob(store, job).kind, Outcome::Kind::Failed);

  // A form-held template needs no file at all; an unknown name is a failure, not a crash.
  TemplateJob form;
  form.formTemplate = "no such template";
  form.missingMessage = "缺";
  EXPECT_EQ(runTemplateJob(Templates{}, form).message, "缺");
}

TEST(FormTemplates, UnknownNamesAreAbsent) {
  EXPECT_FALSE(formTemplate(""));
  EXPECT_FALSE(formTemplate("../settings.ini"));
}

TEST(Fills, ItemsTakeOneBlockEachAndFullWidthWords) {
  const std::string tpl = "<i>图片</i><i>图片</i><i>图片</i>";
  EXPECT_EQ(applyFills(tpl, itemFills("图片", {"a.jpg", "图片b.jpg"})), "<i>a.jpg</i><i>图片b.jpg</i><i>图片</i>");

  struct Case {
    const char* edition;
    const char* width;
    const char* spacing;
    const char* want;
  } cases[] = {
      {"天猫版", "1920", "10", "1920|600|10|590|960"},
      {"专业版", "1921", "20", "1921|600|20|580|960"},
      {"基础版", "1920", "10", "1920|600|10|590|1060"},
      {"", "1920", "0", "1920|600|0|600|偏移值"},  // no edition: the word stays
  };
  for (const Case& c : cases) {
    const auto fills = fullWidthFills(c.width, "600", c.spacing, shopEditionFromText(c.edition));
    EXPECT_EQ(applyFills("宽度|高度|上间距|下间距|偏移值", fills), c.want) << c.edition;
  }
}

TEST(ClassNames, ShapeAndDistinctness) {
  const std::regex shape("velmora_tanchu_[a-z][A-Z][a-z][0-9]{3}");
  std::set<std::string> seen;
  for (int run = 0; run < 200; ++run) {
    const auto names = randomClassNames("velmora_tanchu_", 10);
    ASSERT_EQ(names.size(), 10u);
    std::set<std::string> one(names.begin(), names.end());
    EXPECT_EQ(one.size(), 10u);  // all different within a generation
    for (const auto& n : names) {
      EXPECT_TRUE(std::regex_match(n, shape)) << n;
      seen.insert(n);
    }
  }
  // 2000 draws from 17.5 million names: runs in the same second do not repeat each other.
  EXPECT_GT(seen.size(), 1990u);

  ClassNameDraw draw("Map");
  const auto first = draw.next(50);
  for (const auto& n : first) draw.avoid(n);
  std::set<std::string> all(first.begin(), first.end());
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(all.insert(draw.next()).second);
}

TEST(ImageAddresses, FourRepairsInOrderAndEmptyFromDoesNothing) {
  EXPECT_EQ(repairImageAddresses(R"x(<img src="//img.x/a.jpg_.webp"><div style="background:url(//b.png)"> https://c)x"),
            R"x(<img src="http://img.x/a.jpg"><div style="background:url(http://b.png)"> http://c)x");
  EXPECT_EQ(replaceTable("aaa", {{"", "x"}, {"a", "b"}}), "bbb");
}
