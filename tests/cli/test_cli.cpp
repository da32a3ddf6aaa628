// velmora-cli: its verbs, exit codes and messages, batches with broken lines, and the
// history it writes. Runs in-process against the built templates beside the test.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "core/file_io.h"
#include "core/form_data_file.h"
#include "history/history.h"
#include "tools/commands/commands.h"
#include "tools/layout/carousel.h"

using namespace velmora;

namespace {

// What one runCli call gives back. The streams stay apart because the tests check where a text
// lands: a refused `run` must leave out empty, while a batch with failures still prints its
// summary there.
struct Result {
  int code;
  std::string out, err;
};

// GoogleTest builds a new fixture object for each TEST_F, so each test gets its own folder and
// starts with an empty history.
class CliTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body. The history folder is only named,
  // not created; a test that wants a file in it beforehand must make the folder itself.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv("VELMORA_HISTORY_DIR", (dir_.path() + "/history").toUtf8());
  }
  // The environment belongs to the whole process, so a leftover value would point later tests at a
  // folder that dir_ removes when this fixture is destroyed.
  void TearDown() override { qunsetenv("VELMORA_HISTORY_DIR"); }

  // The arguments start at the verb, without a program name; an empty list therefore stands for a
  // bare call and gets the usage text.
  Result cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
  }
  std::string path(const std::string& name) const { return (dir_.path() + "/").toStdString() + name; }
  // Binary mode keeps the bytes as given, which matters for the batch line that ends in \r\n. The
  // stream is flushed and closed on return, so the command can read the file straight away.
  void write(const std::string& name, const std::string& text) {
    std::ofstream f(path(name), std::ios::binary);
    f << text;
  }

  QTemporaryDir dir_;
};

TEST_F(CliTest, ListAndDescribe) {
  const Result list = cli({"list"});
  EXPECT_EQ(list.code, 0);
  EXPECT_NE(list.out.find("full-screen-code\t天猫淘宝京东通用全屏代码（京东不用选择旺铺版本）\n"), std::string::npos);
  EXPECT_NE(list.out.find("wangwang-link-convert\tPC旺旺链接转换无线旺旺链接\n"), std::string::npos);

  const Result d = cli({"describe", "full-screen-code"});
  EXPECT_EQ(d.code, 0);
  // The window's order: edition, footer, width, height, spacing, content.
  std::vector<std::size_t> at;
  // The newline before and the tab after tie each key to the first cell of a row, so the same word
  // inside a label or a default is not mistaken for it.
  for (const char* key : {"\nedition\t", "\nfooter\t", "\nwidth\t", "\nheight\t", "\nspacing\t", "\ncontent\t"})
    at.push_back(d.out.find(key));
  for (std::size_t i = 0; i < at.size(); ++i) {
    // This must be fatal: npos is the largest size_t, so a missing key would otherwise pass the
    // "greater than the one before" check below.
    ASSERT_NE(at[i], std::string::npos) << i;
    if (i) {
      EXPECT_LT(at[i - 1], at[i]);
    }
  }
  EXPECT_NE(d.out.find("专业版|天猫版|基础版"), std::string::npos);
  EXPECT_NE(d.out.find("10|20|any number"), std::string::npos);

  // A default of many lines, or an inline picture of thousands of characters, stays one
  // cell of its row: one line a key, after the title and the heading (and before the
  // saved-form line).
  for (const char* id : {"frame-animation", "closable-layer", "drop-down-nav"}) {
    const Command* c = findCommand(id);
    const Result r = cli({"describe", id});
    EXPECT_EQ(r.code, 0);
    // The expected count comes from the command's own declaration, so a new input needs no edit
    // here. Five inputs and a saved form give 5 + 2 + 1 = 8 lines; one raw line break leaking out
    // of a default would make it 9.
    EXPECT_EQ(std::size_t(std::count(r.out.begin(), r.out.end(), '\n')),
              c->inputs.size() + 2 + (c->formFile.empty() ? 0 : 1))
        << id << "\n" << r.out;
  }
  // The tab after the bracket shows that the shortened text still closes its cell. The 79 follows
  // the tool's current default and changes with it.
  EXPECT_NE(cli({"describe", "frame-animation"}).out.find(" … (79 lines)\t"), std::string::npos);
  EXPECT_NE(cli({"describe", "closable-layer"}).out.find(" characters)\t"), std::string::npos);
}

TEST_F(CliTest, ExitCodesAndMessages) {
  // The picture name differs from the a.jpg typed inline below, so finding file.jpg in the output
  // proves that the value came from the file.
  write("content.html", "<img src=\"file.jpg\">\n");
  // Exit code 2 means that the tool's own check refused a value, and its message starts with the
  // key; 1 covers the command line and files that cannot be read. An empty out or err matches any
  // text, because find("") returns 0.
  struct {
    std::vector<std::string> args;
    int code;
    const char* out;  // found in standard output
    const char* err;  // found in standard error
  } cases[] = {
      {{"run", "full-screen-code", "width=950", "height=500", "content=<img src=\"a.jpg\">"}, 0, "<img src=\"a.jpg\">", ""},
      {{"run", "full-screen-code", "width=950", "height=500", "content@=" + path("content.html")}, 0, "file.jpg", ""},
      // The tool's own checks, in its order, with the key they concern.
      {{"run", "full-screen-code"}, 2, "", "width: 请输入宽度"},
      {{"run", "full-screen-code", "width=950"}, 2, "", "height: 请输入高度"},
      {{"run", "full-screen-code", "width=950", "height=500", "content=no code"}, 2, "", "content: 内容为代码形式哦！"},
      // Errors of the command line itself.
      {{"run", "full-screen-code", "edition=旗舰版"}, 1, "", "takes one of: 专业版, 天猫版, 基础版"},
      {{"run", "full-screen-code", "colour=red"}, 1, "", "unknown key 'colour'"},
      {{"run", "full-screen-code", "footer=maybe"}, 1, "", "takes 1 or 0"},
      {{"run", "full-screen-code", "width"}, 1, "", "expected key=value"},
      {{"run", "full-screen-code", "content@=" + path("missing.html")}, 1, "", "cannot read"},
      {{"run", "full-screen-code", "--form", path("form.ini")}, 1, "", "keeps no saved form data"},
      {{"run", "no-such-tool"}, 1, "", "no tool 'no-such-tool'"},
      {{"describe", "no-such-tool"}, 1, "", "no tool"},
      {{"frobnicate"}, 1, "", "unknown command"},
      {{}, 1, "", "usage:"},
      {{"history", "--limit", "0"}, 1, "", "--limit"},
      // A downloader saves files, so it needs a folder; its own checks come first.
      {{"run", "download-code-images", "code=<img src=\"a.jpg\">"}, 1, "", "--out FOLDER"},
      {{"run", "download-code-images", "--out", path("pictures")}, 2, "", "code: 内容不能为空"},
      {{"run", "download-code-images", "code=<p>", "rename=1", "--out", path("pictures")}, 2, "", "name: 请输入文件名！"},
  };
  for (const auto& c : cases) {
    const Result r = cli(c.args);
    // Labels a failure by the tool and its last argument, for example "full-screen-code
    // width=950"; the two shorter forms avoid indexing past the end.
    const std::string what = c.args.empty() ? "(none)" : c.args.size() > 1 ? c.args[1] + " " + c.args.back() : c.args[0];
    EXPECT_EQ(r.code, c.code) << what << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << what;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << what << "\n" << r.err;
    if (c.code != 0) {
      EXPECT_EQ(r.out, "") << what;
    }
  }
}

// --form reads what the window's save button wrote; keys typed on the line win.
TEST_F(CliTest, RunsFromASavedForm) {
  const CarouselConfig& config = generalCarouselConfig();
  // The keys are the names used in the form file, not the command's own keys such as height. The
  // saved height of 420 is there to be overridden.
  FormValues saved = {{"宽度", "990"}, {"高度", "420"}, {"正常颜色", "#111111"}, {"激活颜色", "#222222"},
                      {"左箭头", "https://img.example.com/l.png"}, {"右箭头", "https://img.example.com/r.png"},
                      {"时间", "4"}, {"速度", "0.3"}};
  for (int k = 1; k <= 3; ++k) {
    saved.emplace_back("图片" + std::to_string(k), "https://img.example.com/slide" + std::to_string(k) + ".jpg");
    saved.emplace_back("链接" + std::to_string(k), "https://shop.example.com/" + std::to_string(k));
  }
  ASSERT_TRUE(FormDataFile(path("lunbo1.ini")).write(config.dataSection, saved));
  const Result r = cli({"run", "general-carousel", "--form", path("lunbo1.ini"), "height=321"});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* word : {"slide1.jpg", "slide3.jpg", "https://shop.example.com/2", "#222222", "321", "l.png"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  // The typed height must replace the saved one, not join it. The check works only while nothing
  // else in the output contains 420, so choose the saved values with that in mind.
  EXPECT_EQ(r.out.find("420"), std::string::npos);
  EXPECT_EQ(cli({"run", "general-carousel", "--form", path("none.ini")}).code, 1);
}

TEST_F(CliTest, BatchGoesOnAfterFailingLines) {
  write("jobs.jsonl",
        "{\"tool\": \"fixed-background\", \"inputs\": {\"picture\": \"https://img.example.com/bg.jpg\"}, \"name\": \"背景.html\"}\n"
        "{\"tool\": \"fixed-background\", \"inputs\": {\"picture\": \n"
        "\n"
        "{\"tool\": \"full-screen-code\", \"inputs\": {\"width\": 950}, \"name\": \"a\"}\n"
        "{\"tool\": \"no-such-tool\"}\r\n"
        "[1, 2]\n"
        "{\"tool\": \"sign-full-screen\", \"inputs\": {\"picture\": \"https://img.example.com/s.jpg\"}, \"name\": \"../../逃出去.html\"}\n"
        "{\"tool\": \"fixed-background\", \"inputs\": {\"picture\": \"https://img.example.com/2.jpg\"}, \"name\": \"背景.html\"}\n"
        "{\"tool\": \"countdown\", \"inputs\": {\"background\": \"https://img.example.com/c.jpg\"}}\n");
  const std::string out = path("out");
  const Result r = cli({"batch", path("jobs.jsonl"), "--out", out});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "done 4, failed 4 (lines 2, 4, 5, 6)\n");
  EXPECT_NE(r.err.find("line 2: failed: not valid JSON"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 4: failed: height: 请输入高度"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 5: failed: no tool 'no-such-tool'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 6: failed: not a JSON object"), std::string::npos) << r.err;

  QStringList files = QDir(QString::fromStdString(out)).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(files, QStringList({"9-countdown.txt", "____逃出去.html", "背景.html", "背景_2.html"})) << files.join(",").toStdString();
  // Nothing landed outside the folder.
  EXPECT_FALSE(QFile::exists(dir_.path() + "/逃出去.html"));
  const auto first = readFile(out + "/背景.html");
  ASSERT_TRUE(first);
  EXPECT_NE(first->find("https://img.example.com/bg.jpg"), std::string::npos);
  // The same job through `run` gives the same bytes.
  const Result one = cli({"run", "fixed-background", "picture=https://img.example.com/bg.jpg"});
  EXPECT_EQ(one.out, *first);

  const Result usage = cli({"batch", path("jobs.jsonl")});
  EXPECT_EQ(usage.code, 1);
  EXPECT_EQ(cli({"batch", path("none.jsonl"), "--out", out}).code, 1);
}

TEST_F(CliTest, RunsAndBatchesAreInTheHistory) {
  ASSERT_EQ(cli({"run", "full-screen-code", "width=950", "height=500", "content=<p>春季新品上市</p>"}).code, 0);
  ASSERT_EQ(cli({"run", "fixed-background", "picture=https://img.example.com/bg.jpg"}).code, 0);
  ASSERT_EQ(cli({"run", "full-screen-code"}).code, 2);  // a failed check records nothing

  const Result all = cli({"history"});
  EXPECT_EQ(all.code, 0);
  // The tabs pin the match to the source and tool columns, so a tool id inside some other text
  // does not count.
  const std::size_t fixed = all.out.find("\tcli\tfixed-background\t"), full = all.out.find("\tcli\tfull-screen-code\t");
  ASSERT_NE(fixed, std::string::npos) << all.out;
  ASSERT_NE(full, std::string::npos) << all.out;
  EXPECT_LT(fixed, full);  // newest first
  // Two rows for three runs: the one that ended with code 2 left no row, and asking for the
  // history adds none.
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 2);

  const Result byTool = cli({"history", "--tool", "full-screen-code"});
  EXPECT_EQ(byTool.out.find("fixed-background"), std::string::npos);
  EXPECT_NE(byTool.out.find("full-screen-code"), std::string::npos);
  EXPECT_NE(cli({"history", "--search", "春季新品"}).out.find("full-screen-code"), std::string::npos);
  EXPECT_EQ(cli({"history", "--search", "秋季"}).out, "");
  const std::string newest = cli({"history", "--limit", "1"}).out;
  EXPECT_EQ(std::count(newest.begin(), newest.end(), '\n'), 1);
  EXPECT_NE(newest.find("fixed-background"), std::string::npos);

  // The inputs are kept by the window's control names, so the window can be refilled.
  History h(dir_.path() + "/history");
  // The history is looked up by the window's title, not by the command's id.
  const auto entries = h.list("天猫淘宝京东通用全屏代码（京东不用选择旺铺版本）");
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].inputs.value("宽度编辑框").toString(), "950");
  // The edition was not typed, so this shows that defaults are recorded along with the given
  // values.
  EXPECT_EQ(entries[0].inputs.value("旺铺版本组合框").toString(), "专业版");
  // The fallback is true on purpose: a missing key, or a value that is not a boolean, would come
  // back as true and fail the check.
  EXPECT_EQ(entries[0].inputs.value("页尾全屏选择框").toBool(true), false);
}

TEST_F(CliTest, ADamagedHistoryNeverStopsARun) {
  QDir().mkpath(dir_.path() + "/history");
  QFile f(dir_.path() + "/history/history.sqlite");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The bytes are no SQLite header, so the file cannot be opened as a database.
  f.write(QByteArray(4096, '\x01'));
  f.close();
  const Result r = cli({"run", "fixed-background", "picture=https://img.example.com/bg.jpg"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("bg.jpg"), std::string::npos);
  EXPECT_NE(r.err.find("历史记录文件已损坏"), std::string::npos) << r.err;
  const Result h = cli({"history"});
  EXPECT_EQ(h.code, 0);
  // The run that met the damaged file is itself listed, so recording went on after the warning.
  EXPECT_NE(h.out.find("fixed-background"), std::string::npos);
}

}  // namespace
