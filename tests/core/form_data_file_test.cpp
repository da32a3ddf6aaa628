/*
 * Form values go through FormDataFile into a temporary folder for each test, and the checks look
 * both at what read returns and at the exact bytes on disk. Values are stored under a section as
 * key=value lines in a Chinese encoding; a value with line breaks is wrapped as @lines(...) with
 * the breaks escaped, and reading undoes this. A write must leave other sections, comments and
 * unnamed keys as they were. Absent files, writes that cannot succeed and the folder taken from
 * the settings are covered as well.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/file_io.h"
#include "core/form_data_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_util.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

class FormDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep folders apart when tests run in parallel. The folder is
    // not created here, so a test's first write may find none.
    dir_ = fs::temp_directory_path() / ("velmora-fd-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path file(const char* name = "lunbo1.ini") const { return dir_ / pathFromUtf8(name); }
  std::string bytes(const fs::path& p) const { return readFile(p).value_or("<missing>"); }

  fs::path dir_;
};

// Mixes CRLF and LF breaks with a typed backslash followed by n, so real breaks and literal
// backslashes must stay distinct through escaping. The trailing spaces must survive too.
const std::string kMultiLine =
    "<div class=\"a\">\r\n  <p>活动时间 \\n 不是换行</p>\n\t<img src=\"C:\\tmp\\x.jpg\">\r\n</div>  ";

}  // namespace

TEST_F(FormDataFileTest, ValuesComeBackAsTheyWere) {
  const FormValues values = {
      {"宽度", "950"},
      {"空", ""},
      {"中文", "天猫淘宝通用轮播，全角１２３"},
      {"路径", "C:\\数据\\new"},              // single line with backslashes
      {"多行", kMultiLine},
      {"标记", "@lines(看起来像转义)"},       // a plain value that starts like an escaped one
      {"只有换行", "\n"},
      {"表情", "秒杀🎉"},                     // outside GBK, kept by GB18030
      {"长", std::string(6000, 'x') + "\n" + std::string(6000, 'y')},  // past 10,239 bytes
  };
  const FormDataFile f(file());
  ASSERT_TRUE(f.write("全屏轮播", values));
  std::vector<std::string> keys;
  for (const auto& [k, v] : values) keys.push_back(k);
  // A key that was never written still gets its own entry, in the order asked, with an empty
  // value.
  keys.push_back("没有的键");
  const auto back = f.read("全屏轮播", keys);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), keys.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ((*back)[i], values[i]) << values[i].first;
  EXPECT_EQ(back->back().second, "");
}

TEST_F(FormDataFileTest, WritesTheWindowsLayoutInGbk) {
  ASSERT_TRUE(FormDataFile(file()).write("全屏轮播", {{"宽度", "950"},
                                                     {"左箭头", "https://img.example/a.png?x=1&y=2"},
                                                     {"路径", "C:\\a\\b"},
                                                     {"固定层内容", "<p>一</p>\n<p>二\\</p>"}}));
  // Only the value with a line break is wrapped: the break becomes a backslash and n, and its own
  // backslash is doubled, while the one-line path keeps single backslashes.
  const std::string expected = "[全屏轮播]\r\n宽度=950\r\n左箭头=https://img.example/a.png?x=1&y=2\r\n"
                               "路径=C:\\a\\b\r\n固定层内容=@lines(<p>一</p>\\n<p>二\\\\</p>)\r\n";
  EXPECT_EQ(bytes(file()), fromUtf8(expected));
  EXPECT_NE(bytes(file()), expected);  // really GBK, not UTF-8
}

TEST_F(FormDataFileTest, KeepsTheRestOfAnExistingFile) {
  // As an older version wrote it: GBK, other sections, a plain value with "\n" in it.
  const std::string old = "; 备注\r\n[其他]\r\n甲=1\r\n\r\n[全屏轮播]\r\n宽度 = 750\r\n脚本=alert('a\\nb')\r\n";
  ASSERT_TRUE(writeFileAtomic(file(), fromUtf8(old)));
  const FormDataFile f(file());
  auto before = f.read("全屏轮播", {"宽度", "脚本"});
  ASSERT_TRUE(before);
  // The spaces around the equals sign are not part of the value.
  EXPECT_EQ((*before)[0].second, "750");
  EXPECT_EQ((*before)[1].second, "alert('a\\nb')");  // read verbatim, not unescaped

  ASSERT_TRUE(f.write("全屏轮播", {{"宽度", "950"}, {"高度", "500"}}));
  // 宽度 is replaced where it stands and loses the spaces around its equals sign, 高度 is added at the
  // end of the section, and 脚本, which the write does not name, stays.
  EXPECT_EQ(bytes(file()), fromUtf8("; 备注\r\n[其他]\r\n甲=1\r\n\r\n[全屏轮播]\r\n宽度=950\r\n"
                                    "脚本=alert('a\\nb')\r\n高度=500\r\n"));
}

TEST_F(FormDataFileTest, MissingFileReadsEmptyAndWritingCreatesTheFolder) {
  const FormDataFile f(dir_ / "nested" / "190_lunbo1.ini");
  auto values = f.read("190轮播", {"宽度", "图片1"});
  ASSERT_TRUE(values);
  // An absent file is not an error: read succeeds with one empty value for each key.
  EXPECT_EQ(*values, (FormValues{{"宽度", ""}, {"图片1", ""}}));
  ASSERT_TRUE(f.write("190轮播", {{"图片1", "a.jpg"}}));
  EXPECT_EQ(f.read("190轮播", {"图片1"})->front().second, "a.jpg");
}

TEST_F(FormDataFileTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  // A folder where the file should be: nothing can be renamed over it.
  fs::create_directories(file());
  EXPECT_FALSE(FormDataFile(file()).write("全屏轮播", {{"宽度", "950"}}));
  // A file where the folder should be.
  fs::create_directories(dir_);
  ASSERT_TRUE(writeFileAtomic(dir_ / "plain", "x"));
  EXPECT_FALSE(FormDataFile(dir_ / "plain" / "lunbo2.ini").write("自定义轮播", {{"宽度", "1"}}));
  EXPECT_EQ(bytes(dir_ / "plain"), "x");
}

TEST_F(FormDataFileTest, FolderFollowsTheSettings) {
  // Settings are shared across the process, so they are put back before the last check. The check
  // in between is an EXPECT, which lets the restore run even on a mismatch.
  const Settings previous = settings();
  Settings s = previous;
  s.ini.setValue("paths", "data_dir", pathToUtf8(dir_));
  setSettings(s);
  EXPECT_EQ(FormDataFile::named("lunbo2.ini").path(), dir_ / "lunbo2.ini");
  setSettings(previous);
  EXPECT_EQ(formDataFolder(), dataDir());
}

TEST(FormValueEncoding, DecodesOnlyItsOwnForm) {
  struct Case {
    std::string stored, value;
  } cases[] = {
      {"@lines(a\\nb)", "a\nb"},
      {"@lines(a\\\\nb)", "a\\nb"},
      {"@lines(\\r\\n)", "\r\n"},
      {"@lines(a\\tb\\)", "a\\tb\\"},  // unknown escapes and a lone backslash stay
      {"@lines(unclosed", "@lines(unclosed"},
      {"a\\nb", "a\\nb"},
      {"", ""},
  };
  // In the second case the stored text has two backslashes before n. The pair is read as one
  // backslash, so the n stays a letter and no line break appears.
  for (const Case& c : cases) EXPECT_EQ(decodeFormValue(c.stored), c.value) << c.stored;
}

TEST_F(FormDataFileTest, ValuesTheWindowsRulesWouldChangeComeBackAsTyped) {
  // Plain Windows INI reading drops outer blanks and a matching pair of outer quotes. The
  // full-width space is a separate literal because the "a" after it would otherwise be read as
  // part of the hex escape.
  const FormValues values = {
      {"前空", "  10"},        {"后空", "10 "},      {"制表", "\t<p>"},         {"双引号", "\"红色\""},
      {"单引号", "'a'"},       {"一个引号", "\""},   {"不成对", "\"a'"},        {"中间引号", "a\"b\"c"},
      {"标记", "@lines("},     {"普通", "950"},      {"全角空格", "\xE3\x80\x80" "a"},
  };
  FormDataFile f(file());
  ASSERT_TRUE(f.write("轮播", values));
  std::vector<std::string> keys;
  for (const auto& [k, v] : values) keys.push_back(k);
  const auto back = f.read("轮播", keys);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, values);
  // Plain values stay byte-identical to what Windows writes, so either side reads them.
  const std::string text = toUtf8(bytes(file()));
  for (const char* plain : {"普通=950\r\n", "中间引号=a\"b\"c\r\n", "一个引号=\"\r\n", "不成对=\"a'\r\n"})
    EXPECT_NE(text.find(plain), std::string::npos) << plain;
}
