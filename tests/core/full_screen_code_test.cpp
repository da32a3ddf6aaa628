#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/template_store.h"
#include "core/text_util.h"
#include "tools/layout/full_screen_code.h"

using namespace velmora;

namespace {

const std::string kKey = "ABCDEFGHIJKLMNOPQ";
const uint8_t kMask = 0x33;

// A store holding three small templates that show every word and which file was used.
class FullScreenStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("velmora-fs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    for (const char* name : {"全屏代码", "全屏代码tb", "全屏代码tm"}) write(std::string(name) + ".txt", name);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& file, const std::string& tag) {
    const std::string text = tag + "|宽度|高度|全屏内容|上间距|下间距|偏移值";
    writeFileAtomic(dir_ / pathFromUtf8(file), encryptTemplate(fromUtf8(text), kKey, kMask));
  }
  TemplateStore store() const { return TemplateStore(dir_, kKey, kMask); }
  std::filesystem::path dir_;
};

FullScreenCodeInputs inputs(std::string w, std::string h, std::string spacing, std::string edition,
                            bool footer = false, std::string content = "<p>x</p>") {
  return {std::move(w), std::move(h), std::move(content), std::move(spacing), std::move(edition), footer};
}

}  // namespace

TEST_F(FullScreenStore, FillsAndChoosesTheTemplate) {
  struct Case { FullScreenCodeInputs in; const char* want; };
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
      {inputs("９５０", "abc", "10", "专业版"), "全屏代码|９５０|abc|<p>x</p>|10|-10|475"},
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
  const Case cases[] = {
      {inputs("", "", "10", "专业版", false, ""), "宽度编辑框", "请输入宽度", false},
      {inputs("950", "", "10", "专业版", false, ""), "高度编辑框", "请输入高度", false},
      {inputs("950", "500", "10", "专业版", false, ""), "全屏代码内容编辑框", "请输入您的内容", false},
      {inputs("950", "500", "10", "专业版", false, "plain words"), "全屏代码内容编辑框", "内容为代码形式哦！", true},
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
  for (const char* name : {"全屏代码.txt", "全屏代码tb.txt", "全屏代码tm.txt"}) {
    auto moved = dir_ / "moved";
    std::filesystem::rename(dir_ / pathFromUtf8(name), moved);
    // The default options never use tb or tm, yet each one missing stops the tool.
    Outcome o = generateFullScreenCode(inputs("950", "500", "10", "专业版"), store());
    EXPECT_EQ(o.kind, Outcome::Kind::Failed) << name;
    EXPECT_EQ(o.message, "全屏代码数据缺失！");
    std::filesystem::rename(moved, dir_ / pathFromUtf8(name));
  }
  writeFileAtomic(dir_ / pathFromUtf8("全屏代码.txt"), "0011AABB");
  Outcome o = generateFullScreenCode(inputs("950", "500", "10", "专业版"), store());
  EXPECT_EQ(o.kind, Outcome::Kind::Failed);
  EXPECT_EQ(o.message, "全屏代码数据缺失！");
  EXPECT_TRUE(o.text.empty());
}
